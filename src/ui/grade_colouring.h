#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "view/track_colours.h"

class CRavloViewerDoc;
class CRavloViewerView;
class PlanCheckPanel;
class QAction;
class QLabel;
struct CheckLimits;
struct LayoutTables;

// Every track item's centre line in pieces, each coloured by its own grade
// against the grade limit. Items with an end of unknown height are left as
// they are.
std::vector<ColouredChord> gradeChords(const LayoutTables& tables, const CheckLimits& limits);

// The legend: the colours named, with the limit.
QString gradeLegend(double limitPercent);

// "Color by Grade": while its command is checked, the view paints the track
// in the colours of its grades, using the Plan Check panel's grade limit, and
// the legend shows in the status bar. Painted again when the layout or the
// limit changes. The setting is kept between runs.
class GradeColouring : public QObject {
    Q_OBJECT
public:
    GradeColouring(CRavloViewerDoc& doc, CRavloViewerView& view, PlanCheckPanel& panel, QAction& command,
                   QLabel& legend);

    bool on() const;
    // Switches the colouring; the command, when the user chooses it, also
    // keeps the choice for the next run.
    void setOn(bool on);
    // Works the colours out again while on.
    void refresh();

    static bool stored();

private:
    CRavloViewerDoc& doc;
    CRavloViewerView& view;
    PlanCheckPanel& panel;
    QAction& command;
    QLabel& legend;
};
