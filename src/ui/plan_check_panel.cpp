/*
 * Builds the plan-check dock and keeps its summary and problem list in step with the document's
 * tables and the view's units. The limits live in held, with lengths in inches. The spin boxes
 * show them converted to the view's unit, and any edit converts all of them back, stores them in
 * the settings and runs the check again. recompute runs checkPlan and records the model
 * fingerprint and unit choice that refresh compares against, then rewrites the editors and the
 * list. Refresh is asked for on show, on the view's status-text signal and on every watch tick,
 * but only while the dock is visible.
 */
#include "ui/plan_check_panel.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/xbase.h"
#include "doc/document.h"
#include "ui/model_fingerprint.h"
#include "view/view.h"

namespace {

// Keys of the settings store; storedLimits and storeLimits open the same group under them, so a
// limit kept in one run is read back in the next.
const char* const Organisation = "Local AppWizard-Generated Applications";
const char* const Application = "RavloViewer";
const char* const Section = "Plan Check";

// How often the shown panel looks whether the model changed (an edit in the
// properties dialog).
constexpr int watchMilliseconds = 700;

// A problem row's index into the check's problems.
constexpr int ProblemRole = Qt::UserRole + 1;

// Titles of the problem groups; a value outside the listed kinds gets an empty title.
const char* kindTitle(ProblemKind kind)
{
    switch (kind) {
    case ProblemKind::Clearance:
        return "Clearance";
    case ProblemKind::SameHeight:
        return "Same height";
    case ProblemKind::Grade:
        return "Grade";
    case ProblemKind::GradeChange:
        return "Change of grade";
    case ProblemKind::Gap:
        return "Gap";
    case ProblemKind::Kink:
        return "Kink";
    case ProblemKind::TightCurve:
        return "Tight curve";
    }
    return "";
}

// One limit editor. key names both the settings value and the editor's object name, and field
// points into CheckLimits. length marks a value held in inches that is shown with the view's cm or
// in suffix instead of suffix.
struct LimitSpec {
    const char* key;
    const char* label;
    double CheckLimits::*field;
    bool length;
    const char* suffix;
    // Shown for 0: the value that means "the default of the scale" or "none".
    const char* zeroText;
};

// The order here is the order of the editors in the grid, two to a row.
const LimitSpec limitSpecs[] = {
    {"clearance", "&Clearance", &CheckLimits::clearance, true, nullptr, "22 scale ft"},
    {"deck", "Deck", &CheckLimits::deck, true, nullptr, nullptr},
    {"maxGrade", "Grade", &CheckLimits::maxGrade, false, " %", nullptr},
    {"gradeChange", "Change of grade", &CheckLimits::gradeChange, false, " %", nullptr},
    {"gap", "Gap", &CheckLimits::gap, true, nullptr, nullptr},
    {"kink", "Kink", &CheckLimits::kink, false, " \u00b0", nullptr},
    {"minRadius", "Radius", &CheckLimits::minRadius, true, nullptr, "none"},
};

} // namespace

// Drawn in code: a red triangle with a white bar and dot on a transparent 16 by 15 pixmap.
QIcon PlanCheckPanel::picture()
{
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.0));
    p.setBrush(QColor(0xE0, 0x20, 0x10));
    p.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(15.5, 14.5), QPointF(0.5, 14.5)}));
    p.setPen(QPen(Qt::white, 2.0));
    p.drawLine(QPointF(8, 5), QPointF(8, 10));
    p.drawPoint(QPointF(8, 12.5));
    return QIcon(pixmap);
}

// Starts from the defaults of CheckLimits; a key that is missing, not a number, infinite or NaN
// keeps its default.
CheckLimits PlanCheckPanel::storedLimits()
{
    CheckLimits limits;
    QSettings settings(Organisation, Application);
    settings.beginGroup(Section);
    for (const LimitSpec& s : limitSpecs) {
        bool ok = false;
        const double v = settings.value(QString::fromLatin1(s.key)).toDouble(&ok);
        if (ok && std::isfinite(v))
            limits.*s.field = v;
    }
    return limits;
}

void PlanCheckPanel::storeLimits(const CheckLimits& limits)
{
    QSettings settings(Organisation, Application);
    settings.beginGroup(Section);
    for (const LimitSpec& s : limitSpecs)
        settings.setValue(QString::fromLatin1(s.key), limits.*s.field);
}

// held is read from the settings before any editor exists, so the showLimits call at the end can
// fill the editors.
PlanCheckPanel::PlanCheckPanel(CRavloViewerDoc& document, CRavloViewerView& view, QWidget* parent)
    : QDockWidget(QStringLiteral("Plan Check"), parent), doc(document), view(view), held(storedLimits())
{
    setObjectName(QStringLiteral("PlanCheck"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(buildLimits());
    summaryLabel = new QLabel(body);
    summaryLabel->setWordWrap(true);
    layout->addWidget(summaryLabel);
    problemList = new QTreeWidget(body);
    problemList->setColumnCount(2);
    problemList->setHeaderLabels({QStringLiteral("Problem"), QStringLiteral("Where")});
    problemList->header()->setStretchLastSection(false);
    problemList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    problemList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(problemList, 1);
    setWidget(body);
    connect(problemList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* row) { onProblemChosen(row); });

    // Both triggers skip a hidden dock. The timer catches model edits that send no signal, and
    // refresh costs little more than hashing the ends when nothing changed.
    connect(&view, &CRavloViewerView::statusTextsChanged, this, [this] {
        if (isVisible())
            refresh();
    });
    connect(&watch, &QTimer::timeout, this, [this] {
        if (isVisible())
            refresh();
    });
    watch.start(watchMilliseconds);
    // The editors hold the limits from the start: a limit set before the
    // panel was first shown must not take the others' empty fields along.
    showLimits();
}

QWidget* PlanCheckPanel::buildLimits()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    int n = 0;
    for (const LimitSpec& s : limitSpecs) {
        auto* editor = new QDoubleSpinBox(box);
        editor->setObjectName(QString::fromLatin1(s.key));
        // Ranges are in the shown units: lengths go up to 1000 inches or cm, and grades and angles
        // up to 90. Zero is the lowest value and shows zeroText where one is given.
        editor->setRange(0.0, s.length ? 1000.0 : 90.0);
        editor->setDecimals(2);
        editor->setSingleStep(s.length ? 0.1 : 0.5);
        if (s.suffix)
            editor->setSuffix(QString::fromUtf8(s.suffix));
        if (s.zeroText)
            editor->setSpecialValueText(QString::fromUtf8(s.zeroText));
        // fields is keyed by settings key, so showLimits and onLimitEdited visit the editors in
        // key order, not grid order; each editor still maps to its own field.
        fields[QString::fromLatin1(s.key)] = {s.field, s.length, editor};
        auto* label = new QLabel(QString::fromLatin1(s.label), box);
        label->setBuddy(editor);
        // Two label-and-editor pairs per row: n = 3 lands in row 1, columns 2 and 3, and the seven
        // limits fill four rows.
        grid->addWidget(label, n / 2, (n % 2) * 2);
        grid->addWidget(editor, n / 2, (n % 2) * 2 + 1);
        // Every editor shares one slot, and that slot rereads all of them.
        connect(editor, &QDoubleSpinBox::valueChanged, this, &PlanCheckPanel::onLimitEdited);
        ++n;
    }
    return box;
}

QDoubleSpinBox* PlanCheckPanel::limitEditor(const QString& key) const
{
    const auto it = fields.find(key);
    return it == fields.end() ? nullptr : it->second.editor;
}

void PlanCheckPanel::showLimits()
{
    // Lengths held in inches are multiplied by 2.54 for cm: a 0.5 in gap shows as 1.27 cm.
    const double f = view.useCentimetres() ? 2.54 : 1.0;
    const QString unit = view.useCentimetres() ? QStringLiteral(" cm") : QStringLiteral(" in");
    // Each setValue sends valueChanged; the flag keeps onLimitEdited from reading editors that are
    // still being filled and storing them.
    showingLimits = true;
    for (auto& [key, field] : fields) {
        const double v = held.*field.field;
        if (field.length)
            field.editor->setSuffix(unit);
        // A clearance below zero is the scale's own.
        field.editor->setValue(v > 0.0 ? v * (field.length ? f : 1.0) : 0.0);
    }
    showingLimits = false;
}

void PlanCheckPanel::onLimitEdited()
{
    if (showingLimits)
        return;
    const double f = view.useCentimetres() ? 2.54 : 1.0;
    for (auto& [key, field] : fields) {
        const double shown = field.editor->value();
        double& limit = held.*field.field;
        // A clearance shown as 0 (the scale's default text) is held as -1, which showLimits shows
        // as 0 again.
        if (key == QLatin1String("clearance") && shown <= 0.0)
            limit = -1.0;
        else
            limit = field.length ? shown / f : shown;
    }
    // The limits are stored and the check is run on every change, including each spin step.
    storeLimits(held);
    recompute();
    emit limitsChanged();
}

bool PlanCheckPanel::refresh()
{
    // Skips when a check has run and neither the model fingerprint nor the unit choice changed.
    // Units count because the editors and the list show converted figures.
    if (checkedOnce && modelFingerprint(doc.tables) == checkedModel &&
        checkedCentimetres == view.useCentimetres())
        return false;
    recompute();
    return true;
}

void PlanCheckPanel::recompute()
{
    current = checkPlan(doc.tables, held);
    // The fingerprint and unit are recorded after the check, so the next refresh compares against
    // what is about to be shown.
    checkedModel = modelFingerprint(doc.tables);
    checkedCentimetres = view.useCentimetres();
    checkedOnce = true;
    // After a unit switch, this updates the suffixes and the converted values.
    showLimits();
    fillList();
}

void PlanCheckPanel::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    refresh();
}

void PlanCheckPanel::hideEvent(QHideEvent* event)
{
    QDockWidget::hideEvent(event);
    // A hidden panel leaves no problem marked in the view.
    view.clearMarkedPlace();
}

void PlanCheckPanel::onProblemChosen(QTreeWidgetItem* row)
{
    bool ok = false;
    // Group rows and the no-problems row carry no ProblemRole, so toInt fails and the mark is
    // cleared. The range test guards against an index past the current problems.
    const int n = row ? row->data(0, ProblemRole).toInt(&ok) : -1;
    if (!ok || n < 0 || n >= static_cast<int>(current.problems.size())) {
        view.clearMarkedPlace();
        return;
    }
    view.goToPlace(current.problems[static_cast<std::size_t>(n)].where);
}

QString PlanCheckPanel::length(double inches) const
{
    const bool cm = view.useCentimetres();
    // Converts inches to the view's unit with two decimals: 10 in shown in cm gives "25.40 cm".
    return QStringLiteral("%1 %2").arg(inches * (cm ? 2.54 : 1.0), 0, 'f', 2).arg(cm ? "cm" : "in");
}

void PlanCheckPanel::fillList()
{
    const PlanSummary& s = current.summary;
    QStringList figures;
    figures << QStringLiteral("Steepest grade %1 %").arg(s.steepestGrade, 0, 'f', 2);
    // An infinite radius or clearance is shown as text instead of a number.
    figures << (std::isfinite(s.tightestRadius)
                    ? QStringLiteral("tightest radius %1 (%2)")
                          .arg(length(s.tightestRadius), QString::fromStdString(itemTitle(s.tightestItem)))
                    : QStringLiteral("no curve"));
    figures << (std::isfinite(s.smallestClearance)
                    ? QStringLiteral("smallest clearance %1").arg(length(s.smallestClearance))
                    : QStringLiteral("no track crosses other track"));
    figures << QStringLiteral("%1 ends of unknown height").arg(s.unknownHeightEnds);
    summaryLabel->setText(figures.join(QStringLiteral(", ")));

    // The old rows' problems are gone: so is their mark.
    view.clearMarkedPlace();
    // Clearing deletes the old rows, group rows included; groups is rebuilt below.
    problemList->clear();
    std::map<ProblemKind, QTreeWidgetItem*> groups;
    for (std::size_t n = 0; n < current.problems.size(); ++n) {
        const PlanProblem& p = current.problems[n];
        // One group per kind, made at that kind's first problem, so groups appear in the order
        // their kinds first occur. The count in a group's title comes from the summary, indexed by
        // kind.
        QTreeWidgetItem*& group = groups[p.kind];
        if (!group) {
            group = new QTreeWidgetItem(problemList);
            group->setText(0, QStringLiteral("%1 (%2)")
                                  .arg(QString::fromLatin1(kindTitle(p.kind)))
                                  .arg(s.counts[static_cast<std::size_t>(p.kind)]));
            group->setExpanded(true);
        }
        QStringList items;
        for (int n : p.items)
            items << QString::fromStdString(itemTitle(n));
        // Value and limit use the kind's unit: lengths go through length(), and the rest show as
        // percent or degrees with two decimals.
        const ValueUnit unit = valueUnitOf(p.kind);
        auto figure = [&](double v) {
            if (unit == ValueUnit::Length)
                return length(v);
            return QStringLiteral("%1%2").arg(v, 0, 'f', 2).arg(unit == ValueUnit::Percent ? " %" : "\u00b0");
        };
        auto* row = new QTreeWidgetItem(group);
        // The problem's index lets onProblemChosen find it in current.problems.
        row->setData(0, ProblemRole, static_cast<int>(n));
        row->setText(0, QStringLiteral("%1: %2, limit %3")
                            .arg(items.join(QStringLiteral(", ")), figure(p.value), figure(p.limit)));
        // The place column converts the coordinates to the shown unit with one decimal.
        const double f = view.useCentimetres() ? 2.54 : 1.0;
        row->setText(1, QStringLiteral("%1, %2, %3")
                            .arg(p.where.x * f, 0, 'f', 1)
                            .arg(p.where.y * f, 0, 'f', 1)
                            .arg(p.where.z * f, 0, 'f', 1));
    }
    // With no problems, a single row says so; it has no ProblemRole, so choosing it clears the
    // mark.
    if (current.problems.empty())
        new QTreeWidgetItem(problemList, {QStringLiteral("No problems found")});
}
