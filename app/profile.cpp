/*
 * Runs --profile without a window. It starts a QApplication (on the off-screen platform when no
 * display is set), loads the layout and finds a route along the track from the --from item to the
 * --to item. It then checks the plan with the command line's limits and draws the route's height
 * profile, with those problems marked, into a fixed 1200 by 600 picture.
 */
#include "profile.h"

#include <QApplication>
#include <iostream>
#include <memory>

#include "base/scale_profile.h"
#include "base/xbase.h"
#include "check/height_profile.h"
#include "check/plan_check.h"
#include "doc/document.h"
#include "headless_application.h"
#include "profile/profile_chart.h"
#include "ride/ride_network.h"

namespace {

constexpr int pictureWidth = 1200;
constexpr int pictureHeight = 600;

} // namespace

int runProfile(const CommandLine& c)
{
    // Kept until the function returns, because the chart needs an application object; it is null
    // when one already exists.
    const auto app = startHeadlessApplication<QApplication>();
    CRavloViewerDoc doc(programFolder());
    if (!doc.onOpenDocument(c.layout)) {
        std::cerr << "ravloviewer: cannot open layout file " << c.layout << "\n";
        return 2;
    }
    RideNetwork network(doc.tables);
    // An empty route means no way along the track joins the two items.
    const std::vector<ItemRoute> route = routeBetween(network, c.profileFrom, c.profileTo);
    if (route.empty()) {
        std::cerr << "ravloviewer: no way along the track leads from " << itemTitle(c.profileFrom) << " to "
                  << itemTitle(c.profileTo) << "\n";
        return 2;
    }
    const HeightProfile profile = heightProfile(route, checkPlan(doc.tables, c.limits));
    const QString title = QStringLiteral("Height profile from %1 to %2")
                              .arg(QString::fromStdString(itemTitle(c.profileFrom)),
                                   QString::fromStdString(itemTitle(c.profileTo)));
    // Centimetres unless --inch was given.
    ProfileChart chart(profile, title, !c.inches);
    if (!chart.save(QString::fromLocal8Bit(c.output.c_str()), QSize(pictureWidth, pictureHeight))) {
        std::cerr << "ravloviewer: cannot write " << c.output << "\n";
        return 2;
    }
    return 0;
}
