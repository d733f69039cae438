#pragma once

#include <QDockWidget>
#include <QTimer>
#include <memory>
#include <vector>

#include "check/height_profile.h"
#include "check/plan_check.h"
#include "check/route_steps.h"

class CRavloViewerDoc;
class CRavloViewerView;
class PlanCheckPanel;
class ProfileChart;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The "Height Profile" dock: the height along a route against the distance
// along it, each item's grade and the grade and clearance problems on it. The
// route is the ride's (the one running, else the last one), or the way along
// the track between two items typed or picked in the view. Worked out again
// when the layout is reloaded or edited, the units or the check's limits
// change; saved as SVG or PNG.
class HeightProfilePanel : public QDockWidget {
    Q_OBJECT
public:
    HeightProfilePanel(CRavloViewerDoc& document, CRavloViewerView& view, PlanCheckPanel& check,
                       QWidget* parent);
    ~HeightProfilePanel() override;

    // The route of the ride; false (with a word why) when there has been none.
    bool showRide();
    // The way between two items; false when there is none.
    bool showBetween(int fromItem, int toItem);
    // Works the profile out again now, from the same route.
    void recompute();
    // Works it out again when the model, the units or the ride moved on
    // since the last time.
    void refresh();
    // The model changed (reloaded, edited): worked out again now when shown,
    // else when next shown.
    void modelChanged();
    // Another layout was opened: its items are others, the route is gone.
    void layoutOpened();

    // The next left click in the view picks the first (or the last) item;
    // Esc in the view gives it up.
    void pickFrom() { startPicking(PickFrom); }
    void pickTo() { startPicking(PickTo); }
    bool picking() const { return pickingFor != PickNone; }

    // Saves the chart as SVG or PNG by the file's extension; false when the
    // file cannot be written or there is nothing to save.
    bool saveTo(const QString& path);
    // Asks for a file and saves there.
    void saveWithDialog();

    const HeightProfile& profile() const { return shown; }
    // The title of the chart: which route it is.
    QString title() const;
    ProfileChart* chart() const { return drawn.get(); }
    QLabel* status() const { return statusLabel; }
    QLineEdit* fromField() const { return fromEdit; }
    QLineEdit* toField() const { return toEdit; }
    QPushButton* rideButton() const { return rideKey; }
    QPushButton* saveButton() const { return saveKey; }

    // The picture size of saved charts.
    static const QSize savedSize;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Source { NoRoute, Ride, Between };
    enum Pick { PickNone, PickFrom, PickTo };

    QWidget* buildControls();
    void startPicking(Pick which);
    void onItemsEntered();
    void setRoute(Source source, std::vector<RouteStep> steps);
    void draw(const std::vector<ItemRoute>& route);
    void say(const QString& text);
    // The plan check whose problems are marked, worked out again only when
    // the model or the limits changed.
    const PlanCheck& currentCheck();

    CRavloViewerDoc& doc;
    CRavloViewerView& view;
    PlanCheckPanel& check;
    QVBoxLayout* chartArea = nullptr;
    QLabel* statusLabel = nullptr;
    QLineEdit* fromEdit = nullptr;
    QLineEdit* toEdit = nullptr;
    QPushButton* rideKey = nullptr;
    QPushButton* saveKey = nullptr;
    QWidget* placeholder = nullptr;
    std::unique_ptr<ProfileChart> drawn;
    HeightProfile shown;

    Source source = NoRoute;
    int fromItem = 0;
    int toItem = 0;
    std::vector<RouteStep> steps;
    Pick pickingFor = PickNone;
    bool swallowRelease = false;
    // What the shown profile was worked out from.
    std::size_t drawnModel = 0;
    bool drawnCentimetres = false;
    bool stale = false;
    PlanCheck checked;
    std::size_t checkedModel = 0;
    bool checkValid = false;
    QTimer follow;
};
