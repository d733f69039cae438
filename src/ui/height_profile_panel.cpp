/*
 * A dock that turns a route into a height profile chart with the plan check's problems marked on
 * it. The route is either the ride driver's ridden ways or the track between two items. setRoute
 * stores the source and steps and calls recompute, which records the model fingerprint and units
 * it used and hands the route to draw. refresh runs on a half-second timer, on view status changes
 * and on limit changes, and works the profile out again only when the ride has moved on or the
 * recorded state no longer matches. The view's event filter handles item picking, and the plan
 * check is cached per model fingerprint.
 */
#include "ui/height_profile_panel.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/xbase.h"
#include "check/plan_check.h"
#include "doc/document.h"
#include "profile/profile_chart.h"
#include "ride/ride_network.h"
#include "track/track_obj.h"
#include "ui/model_fingerprint.h"
#include "ui/plan_check_panel.h"
#include "view/ride_driver.h"
#include "view/view.h"

namespace {

// How often a shown panel looks whether the ride has gone on to other items.
constexpr int followMilliseconds = 500;

// "T12", "t12" or "12"; 0 when the text names no item.
int itemNumberOf(const QString& text)
{
    // Any text that is not a whole number once an optional leading T is removed, such as "T1a" or
    // an empty field, gives 0.
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('T'), Qt::CaseInsensitive))
        t.remove(0, 1);
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : 0;
}

QString titleOf(int item)
{
    return QString::fromStdString(itemTitle(item));
}

// The line above the chart: items, length, lowest and highest height in the
// view's units, steepest grade and the problems marked.
QString summaryOf(const HeightProfile& profile, std::size_t items, bool centimetres)
{
    // The first point starts both low and high; draw calls this only for a profile that is not
    // empty.
    double low = profile.points.front().height, high = low, steepest = 0.0;
    for (const ProfilePoint& p : profile.points) {
        low = std::min(low, p.height);
        high = std::max(high, p.height);
    }
    for (const ProfileSpan& s : profile.spans)
        steepest = std::max(steepest, std::abs(s.grade));
    // Lengths and heights are in inches and multiplied by 2.54 for centimetres, so 10 in shows as
    // 25.40 cm. Grades are percentages and are not scaled.
    const double f = centimetres ? 2.54 : 1.0;
    const QString unit = centimetres ? QStringLiteral("cm") : QStringLiteral("in");
    return QStringLiteral(
               "%1 items, %2 %6 long, heights %3 to %4 %6, steepest grade %5 %, %7 problems marked")
        .arg(items)
        .arg(profile.length() * f, 0, 'f', 1)
        .arg(low * f, 0, 'f', 2)
        .arg(high * f, 0, 'f', 2)
        .arg(steepest, 0, 'f', 2)
        .arg(unit)
        .arg(profile.marks.size());
}

} // namespace

// Every saved picture has this size, whatever size the panel is.
const QSize HeightProfilePanel::savedSize(1200, 600);

HeightProfilePanel::HeightProfilePanel(CRavloViewerDoc& document, CRavloViewerView& view,
                                       PlanCheckPanel& check, QWidget* parent)
    : QDockWidget(QStringLiteral("Height Profile"), parent), doc(document), view(view), check(check)
{
    setObjectName(QStringLiteral("HeightProfile"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(buildControls());
    statusLabel = new QLabel(body);
    statusLabel->setWordWrap(true);
    layout->addWidget(statusLabel);
    // The chart area holds either the placeholder, which keeps a minimum size while nothing is
    // drawn, or the current chart view.
    chartArea = new QVBoxLayout;
    placeholder = new QWidget(body);
    placeholder->setMinimumSize(320, 160);
    chartArea->addWidget(placeholder);
    layout->addLayout(chartArea, 1);
    setWidget(body);
    say(QStringLiteral("Choose Ride for the ride's route, or give the first and the last item."));
    // The filter sees the view's key and mouse events so the panel can pick items.
    view.installEventFilter(this);
    connect(&view, &CRavloViewerView::statusTextsChanged, this, &HeightProfilePanel::refresh);
    // New limits change which problems are marked, so the cached check is dropped and the profile
    // is worked out again even when the model has not changed.
    connect(&check, &PlanCheckPanel::limitsChanged, this, [this] {
        checkValid = false;
        stale = true;
        refresh();
    });
    // The timer keeps running, but refresh returns at once while the panel is hidden.
    connect(&follow, &QTimer::timeout, this, &HeightProfilePanel::refresh);
    follow.start(followMilliseconds);
}

HeightProfilePanel::~HeightProfilePanel()
{
    view.removeEventFilter(this);
}

QWidget* HeightProfilePanel::buildControls()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    rideKey = new QPushButton(QStringLiteral("&Ride"), box);
    rideKey->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    rideKey->setToolTip(QStringLiteral("The route of the ride running now, or of the last one"));
    connect(rideKey, &QPushButton::clicked, this, [this] { showRide(); });
    row->addWidget(rideKey);

    // Both item fields are built here. The which argument tells the Pick button which end it sets,
    // and editingFinished on either field tries the pair.
    auto field = [&](const QString& label, QLineEdit*& edit, Pick which) {
        auto* text = new QLabel(label, box);
        edit = new QLineEdit(box);
        edit->setPlaceholderText(QStringLiteral("T1"));
        edit->setMaximumWidth(70);
        text->setBuddy(edit);
        auto* pick = new QPushButton(QStringLiteral("Pick"), box);
        pick->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The width is measured without the mnemonic ampersand, plus 6 pixels, so "Fro&m" is sized
        // as "From".
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QString(label).remove('&')) + 6);
        pick->setToolTip(QStringLiteral("Click a track in the view"));
        connect(pick, &QPushButton::clicked, this, [this, which] { startPicking(which); });
        connect(edit, &QLineEdit::editingFinished, this, &HeightProfilePanel::onItemsEntered);
        row->addWidget(text);
        row->addWidget(edit);
        row->addWidget(pick);
    };
    field(QStringLiteral("Fro&m"), fromEdit, PickFrom);
    field(QStringLiteral("&To"), toEdit, PickTo);
    row->addStretch(1);
    saveKey = new QPushButton(QStringLiteral("&Save..."), box);
    saveKey->setToolTip(QStringLiteral("Save the profile as an SVG or PNG picture"));
    saveKey->setEnabled(false);
    connect(saveKey, &QPushButton::clicked, this, &HeightProfilePanel::saveWithDialog);
    row->addWidget(saveKey);
    return box;
}

void HeightProfilePanel::say(const QString& text)
{
    statusLabel->setText(text);
}

QString HeightProfilePanel::title() const
{
    // A ride title needs a first and a last step; a ride with no steps falls through to the plain
    // title.
    if (source == Ride && !steps.empty())
        return QStringLiteral("Height profile of the ride from %1 to %2")
            .arg(titleOf(steps.front().item), titleOf(steps.back().item));
    if (source == Between)
        return QStringLiteral("Height profile from %1 to %2").arg(titleOf(fromItem), titleOf(toItem));
    return QStringLiteral("Height profile");
}

bool HeightProfilePanel::showRide()
{
    // The ridden ways are kept as steps, and recompute turns them back into a route against a
    // fresh network, so the route survives model changes.
    const std::vector<ItemRoute> ridden = view.rideDriver().riddenWays();
    if (ridden.empty()) {
        say(QStringLiteral("No ride yet: choose View > Ride and double-click a track."));
        return false;
    }
    const RideNetwork network(doc.tables);
    setRoute(Ride, routeSteps(ridden, network));
    // The result says whether a profile was drawn, so a ride whose track is gone also returns
    // false.
    return !shown.empty();
}

bool HeightProfilePanel::showBetween(int first, int last)
{
    fromItem = first;
    toItem = last;
    fromEdit->setText(titleOf(first));
    toEdit->setText(titleOf(last));
    setRoute(Between, {});
    return !shown.empty();
}

void HeightProfilePanel::onItemsEntered()
{
    const int first = itemNumberOf(fromEdit->text()), last = itemNumberOf(toEdit->text());
    // If either field is empty or holds no item number, nothing happens until the other is filled.
    // A pair that is already shown is not worked out again each time a field loses focus.
    if (!first || !last || (source == Between && first == fromItem && last == toItem))
        return;
    showBetween(first, last);
}

void HeightProfilePanel::setRoute(Source from, std::vector<RouteStep> ways)
{
    source = from;
    steps = std::move(ways);
    recompute();
}

void HeightProfilePanel::recompute()
{
    // Fingerprint and units are recorded before the NoRoute return, so refresh does not keep
    // recomputing a panel that has no route.
    drawnModel = modelFingerprint(doc.tables);
    drawnCentimetres = view.useCentimetres();
    stale = false;
    if (source == NoRoute)
        return;
    const RideNetwork network(doc.tables);
    std::vector<ItemRoute> route;
    if (source == Ride) {
        route = routeOfSteps(steps, network);
        if (route.empty())
            say(QStringLiteral("The ride's track is no longer there."));
    } else {
        route = routeBetween(network, fromItem, toItem);
        if (route.empty())
            say(QStringLiteral("No way along the track leads from %1 to %2.")
                    .arg(titleOf(fromItem), titleOf(toItem)));
    }
    // An empty route still goes to draw, which removes the old chart. The message set above stays,
    // because draw returns before writing its summary.
    draw(route);
}

void HeightProfilePanel::draw(const std::vector<ItemRoute>& route)
{
    // The old chart view is taken out of the layout before the chart is destroyed; if nothing is
    // drawn, the placeholder takes its place.
    if (drawn) {
        chartArea->removeWidget(&drawn->view());
        drawn.reset();
    }
    shown = route.empty() ? HeightProfile() : heightProfile(route, currentCheck());
    saveKey->setEnabled(!shown.empty());
    placeholder->setVisible(shown.empty());
    if (shown.empty())
        return;
    const bool cm = view.useCentimetres();
    drawn = std::make_unique<ProfileChart>(shown, title(), cm);
    drawn->view().setMinimumSize(320, 160);
    // In the panel the chart gives its room to the plot: the panel's own
    // fields tell which route it is.
    drawn->chart().setTitle(QString());
    drawn->chart().setMargins(QMargins(2, 2, 2, 2));
    drawn->chart().layout()->setContentsMargins(0, 0, 0, 0);
    drawn->chart().setBackgroundRoundness(0);
    // Each new chart view is filtered as well, so its resizes reach eventFilter.
    drawn->view().installEventFilter(this);
    chartArea->addWidget(&drawn->view());
    drawn->view().show();
    say(summaryOf(shown, route.size(), cm));
}

void HeightProfilePanel::refresh()
{
    if (!isVisible())
        return;
    // While a ride runs, new ridden ways replace the steps and are drawn at once. An empty result
    // keeps the last route on screen.
    if (source == Ride && view.rideDriver().riding()) {
        const RideNetwork network(doc.tables);
        std::vector<RouteStep> now = routeSteps(view.rideDriver().riddenWays(), network);
        if (!now.empty() && now != steps) {
            setRoute(Ride, std::move(now));
            return;
        }
    }
    if (stale || drawnModel != modelFingerprint(doc.tables) || drawnCentimetres != view.useCentimetres())
        recompute();
}

void HeightProfilePanel::modelChanged()
{
    // Dropping the cached check makes the next draw run the check again, even if the fingerprint
    // is the same.
    checkValid = false;
    stale = true;
    refresh();
}

void HeightProfilePanel::layoutOpened()
{
    // A pick in progress is dropped, because the old layout's item numbers do not apply to the new
    // one.
    pickingFor = PickNone;
    fromEdit->clear();
    toEdit->clear();
    // With NoRoute, setRoute only records the model and units; the empty draw then clears the
    // chart and disables Save.
    setRoute(NoRoute, {});
    draw({});
    say(QStringLiteral("Choose Ride for the ride's route, or give the first and the last item."));
}

const PlanCheck& HeightProfilePanel::currentCheck()
{
    const std::size_t model = modelFingerprint(doc.tables);
    // The check runs again only when it has been invalidated or the fingerprint differs, so
    // redraws of the same model share one check.
    if (!checkValid || checkedModel != model) {
        checked = checkPlan(doc.tables, check.limits());
        checkedModel = model;
        checkValid = true;
    }
    return checked;
}

void HeightProfilePanel::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // refresh skipped every change while the panel was hidden, so showing it catches up.
    refresh();
}

void HeightProfilePanel::startPicking(Pick which)
{
    pickingFor = which;
    say(which == PickFrom ? QStringLiteral("Click the first track in the view.")
                          : QStringLiteral("Click the last track in the view."));
}

bool HeightProfilePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The relayout is posted with a zero timer so it runs after the chart view has handled its
    // resize. The lambda checks drawn again because a redraw may have replaced or removed the
    // chart in the meantime.
    if (drawn && watched == &drawn->view() && event->type() == QEvent::Resize) {
        // The grade labels are placed for the chart's size.
        QTimer::singleShot(0, this, [this] {
            if (drawn)
                drawn->layOut(drawn->view().size());
        });
        return false;
    }
    if (watched != &view)
        return false;
    if (event->type() == QEvent::KeyPress && pickingFor != PickNone &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        pickingFor = PickNone;
        say(QStringLiteral("No item picked."));
        return true;
    }
    // The release after a consumed press is consumed too, so the view never gets half a click.
    if (event->type() == QEvent::MouseButtonRelease && swallowRelease) {
        swallowRelease = false;
        return true;
    }
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Only a left press or double-click while picking is taken; every other event goes on to the
    // view.
    if (!press || pickingFor == PickNone || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    swallowRelease = true;
    const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
    // A click on anything but a track is refused and picking goes on, so the next click tries
    // again.
    const auto* track = dynamic_cast<const CTrackObj*>(view.pickItem(p.x(), p.y()));
    if (!track) {
        say(QStringLiteral("No track there: click a track, or press Esc."));
        return true;
    }
    (pickingFor == PickFrom ? fromEdit : toEdit)->setText(titleOf(track->number));
    const Pick picked = pickingFor;
    pickingFor = PickNone;
    // If the other field holds no item number, picking moves on to it; with both filled, the pair
    // is shown. For example, picking T4 as the first item with the last field empty then asks for
    // the last item.
    if (itemNumberOf((picked == PickFrom ? toEdit : fromEdit)->text()) == 0)
        startPicking(picked == PickFrom ? PickTo : PickFrom);
    else
        onItemsEntered();
    return true;
}

bool HeightProfilePanel::saveTo(const QString& path)
{
    if (shown.empty())
        return false;
    // Saving builds a fresh chart, which keeps its title and default margins, unlike the trimmed
    // chart shown in the panel.
    ProfileChart picture(shown, title(), view.useCentimetres());
    return picture.save(path, savedSize);
}

void HeightProfilePanel::saveWithDialog()
{
    if (shown.empty())
        return;
    QFileDialog dialog(this, QStringLiteral("Save Height Profile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = {QStringLiteral("SVG picture (*.svg)"),
                                 QStringLiteral("PNG picture (*.png)")};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("svg"));
    // Changing the filter changes the default suffix, so a name typed without an extension under
    // the PNG filter gets .png, which saveTo uses to choose the format.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
        dialog.setDefaultSuffix(filter == filters[1] ? QStringLiteral("png") : QStringLiteral("svg"));
    });
    dialog.selectFile(QStringLiteral("profile.svg"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    if (saveTo(path))
        say(QStringLiteral("Saved to %1").arg(path));
    else
        QMessageBox::warning(this, QStringLiteral("Height Profile"),
                             QStringLiteral("%1 could not be written.").arg(path));
}
