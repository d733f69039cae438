/*
 * Breaks each track item's centre line into chords coloured by grade for the view, and keeps the
 * Color by Grade command, its legend label and a stored setting in step. Triggering the command
 * writes the setting and calls setOn. Changes to the view's status texts and to the limits call
 * refresh, which does nothing while the command is unchecked.
 */
#include "ui/grade_colouring.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <cmath>

#include "check/check_limits.h"
#include "check/plan_track.h"
#include "doc/document.h"
#include "ui/plan_check_panel.h"
#include "view/view.h"

namespace {

const char* const Organisation = "Local AppWizard-Generated Applications";
const char* const Application = "RavloViewer";
const char* const Key = "Settings/ColorByGrade";

QString swatch(const Rgb& c, const QString& name)
{
    // Each channel is written as two lowercase hex digits, so (255, 8, 0) becomes #ff0800, placed
    // before the name.
    return QStringLiteral("<span style=\"color:#%1%2%3\">&#9632;</span> %4")
        .arg(c[0], 2, 16, QLatin1Char('0'))
        .arg(c[1], 2, 16, QLatin1Char('0'))
        .arg(c[2], 2, 16, QLatin1Char('0'))
        .arg(name);
}

} // namespace

std::vector<ColouredChord> gradeChords(const LayoutTables& tables, const CheckLimits& limits)
{
    std::vector<ColouredChord> chords;
    const PlanTrack track(tables, limits);
    for (const TrackItemInfo& item : track.items()) {
        // Items with an unknown height add no chords.
        if (!item.heightsKnown)
            continue;
        for (const TrackWay& way : item.ways)
            for (std::size_t i = 1; i < way.points.size(); ++i) {
                const Point3& a = way.points[i - 1];
                const Point3& b = way.points[i];
                const double run = std::hypot(b.x - a.x, b.y - a.y);
                // Grade is rise over horizontal run, in percent: a rise of 2 over a run of 80
                // gives 2.5. A vertical or zero-length piece gives 0 instead of dividing by zero.
                const double grade = run > 0.0 ? 100.0 * (b.z - a.z) / run : 0.0;
                chords.push_back({a, b, item.width / 2, gradeColour(grade, limits.maxGrade)});
            }
    }
    return chords;
}

QString gradeLegend(double limitPercent)
{
    const QString limit = QStringLiteral("%1 %").arg(limitPercent, 0, 'f', 2);
    return QStringLiteral("Grade: %1, %2, %3, %4")
        .arg(swatch(kLevelColour, QStringLiteral("level")),
             swatch(kLimitColour, QStringLiteral("up to ") + limit),
             swatch(kBeyondColour, QStringLiteral("beyond")),
             swatch(kSteepColour, QStringLiteral("%1 % and more").arg(limitPercent * 1.5, 0, 'f', 2)));
}

GradeColouring::GradeColouring(CRavloViewerDoc& doc, CRavloViewerView& view, PlanCheckPanel& panel,
                               QAction& command, QLabel& legend)
    : QObject(&panel), doc(doc), view(view), panel(panel), command(command), legend(legend)
{
    command.setCheckable(true);
    connect(&command, &QAction::triggered, this, [this](bool checked) {
        QSettings(Organisation, Application).setValue(QString::fromLatin1(Key), checked);
        setOn(checked);
    });
    connect(&view, &CRavloViewerView::statusTextsChanged, this, &GradeColouring::refresh);
    connect(&panel, &PlanCheckPanel::limitsChanged, this, &GradeColouring::refresh);
    legend.setTextFormat(Qt::RichText);
    legend.hide();
    // setChecked does not emit triggered, so applying the stored choice at start does not write
    // the setting again.
    setOn(stored());
}

bool GradeColouring::on() const
{
    return command.isChecked();
}

bool GradeColouring::stored()
{
    return QSettings(Organisation, Application).value(QString::fromLatin1(Key)).toBool();
}

void GradeColouring::setOn(bool on)
{
    command.setChecked(on);
    legend.setVisible(on);
    if (on)
        refresh();
    else
        view.setTrackColours({});
}

void GradeColouring::refresh()
{
    if (!on())
        return;
    const CheckLimits& limits = panel.limits();
    legend.setText(gradeLegend(limits.maxGrade));
    view.setTrackColours(gradeChords(doc.tables, limits));
}
