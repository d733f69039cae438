#pragma once

#include <QDockWidget>
#include <QIcon>
#include <QTimer>
#include <map>

#include "check/plan_check.h"

class CRavloViewerDoc;
class CRavloViewerView;
class QDoubleSpinBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The "Plan Check" dock: the plan check's problems grouped by kind with their
// counts, the summary, and a row of limits in the view's units that the user
// can change. The limits are kept in the settings store between runs. The
// problems are worked out again whenever the model changes (an opened,
// reloaded or edited layout) while the panel is shown.
class PlanCheckPanel : public QDockWidget {
    Q_OBJECT
public:
    PlanCheckPanel(CRavloViewerDoc& document, CRavloViewerView& view, QWidget* parent);

    // Works the check out again when the model or the units changed since
    // the last time; true when it did.
    bool refresh();
    // Works the check out again now.
    void recompute();

    const PlanCheck& result() const { return current; }
    const CheckLimits& limits() const { return held; }
    QTreeWidget* list() const { return problemList; }
    QLabel* summary() const { return summaryLabel; }
    // The editor of a limit by its settings key ("clearance", "deck",
    // "maxGrade", "gradeChange", "gap", "kink", "minRadius").
    QDoubleSpinBox* limitEditor(const QString& key) const;

    // The toolbar button's picture: a warning sign.
    static QIcon picture();

    // The limits kept in the settings store, or the defaults.
    static CheckLimits storedLimits();
    static void storeLimits(const CheckLimits& limits);

signals:
    // The user changed a limit.
    void limitsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct LimitField {
        double CheckLimits::*field;
        bool length;
        QDoubleSpinBox* editor;
    };

    QWidget* buildLimits();
    void showLimits();
    void onLimitEdited();
    void fillList();
    // Flies the view to the chosen problem and marks it there; a group row
    // or none clears the mark.
    void onProblemChosen(QTreeWidgetItem* row);
    QString length(double inches) const;

    CRavloViewerDoc& doc;
    CRavloViewerView& view;
    CheckLimits held;
    PlanCheck current;
    std::map<QString, LimitField> fields;
    QTreeWidget* problemList = nullptr;
    QLabel* summaryLabel = nullptr;
    QTimer watch;
    std::size_t checkedModel = 0;
    bool checkedCentimetres = false;
    bool checkedOnce = false;
    bool showingLimits = false;
};
