#include "profile.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "base/scale_profile.h"
#include "base/xbase.h"
#include "check/height_profile.h"
#include "check/plan_check.h"
#include "doc/document.h"
#include "profile/profile_chart.h"
#include "ride/ride_network.h"

namespace {

constexpr int pictureWidth = 1200;
constexpr int pictureHeight = 600;

// The chart needs the widget toolkit, but no screen: without a display it
// draws off-screen.
std::unique_ptr<QApplication> startChartApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ravloviewer";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);
    // Numbers in the layout are read with a decimal point in any locale.
    std::setlocale(LC_NUMERIC, "C");
    return app;
}

} // namespace

int runProfile(const CommandLine& c)
{
    const auto app = startChartApplication();
    CRavloViewerDoc doc(programFolder());
    if (!doc.onOpenDocument(c.layout)) {
        std::cerr << "ravloviewer: cannot open layout file " << c.layout << "\n";
        return 2;
    }
    RideNetwork network(doc.tables);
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
    ProfileChart chart(profile, title, !c.inches);
    if (!chart.save(QString::fromLocal8Bit(c.output.c_str()), QSize(pictureWidth, pictureHeight))) {
        std::cerr << "ravloviewer: cannot write " << c.output << "\n";
        return 2;
    }
    return 0;
}
