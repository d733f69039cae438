/*
 * Draws a height profile with Qt Charts as one line series of height against distance and two
 * scatter series of problem marks, on value axes sized from the data. The constructor builds the
 * whole chart once. Grade labels are loose graphics items added later by layOut, because placing
 * them needs the scene laid out at its final size. save calls layOut first and then renders the
 * view into an SVG generator or into a white PNG image. Every inch value is multiplied by unit, so
 * that one factor gives centimetres or inches everywhere.
 */
#include "profile/profile_chart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>

const QColor ProfileChart::lineColour(0x20, 0x40, 0xC0);
const QColor ProfileChart::clearanceColour(0xE0, 0x10, 0x10);
const QColor ProfileChart::gradeColour(0xF0, 0x90, 0x00);

namespace {

// Clearance and same-height problems go to the red series; every other kind falls to the orange
// grade series.
bool isClearance(ProblemKind kind)
{
    return kind == ProblemKind::Clearance || kind == ProblemKind::SameHeight;
}

// Fill and border share one colour, so each marker reads as a solid dot.
QScatterSeries* markSeries(const QString& name, const QColor& colour)
{
    auto* s = new QScatterSeries;
    s->setName(name);
    s->setColor(colour);
    s->setBorderColor(colour);
    s->setMarkerSize(11.0);
    return s;
}

} // namespace

// unit is 2.54 for centimetres and 1.0 for inches; it scales every point, mark, axis range and
// label position below.
ProfileChart::ProfileChart(const HeightProfile& profile, const QString& title, bool centimetres)
    : profile(profile), unit(centimetres ? 2.54 : 1.0), chartView(std::make_unique<QChartView>())
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Height"));
    QPen pen(lineColour);
    pen.setWidthF(2.5);
    line->setPen(pen);
    for (const ProfilePoint& p : profile.points)
        line->append(p.distance * unit, p.height * unit);
    auto* clearance = markSeries(QStringLiteral("Clearance"), clearanceColour);
    auto* grade = markSeries(QStringLiteral("Grade"), gradeColour);
    // Each mark lands in exactly one of the two scatter series, chosen by its kind.
    for (const ProfileMark& m : profile.marks)
        (isClearance(m.kind) ? clearance : grade)->append(m.at.distance * unit, m.at.height * unit);

    chart->addSeries(line);
    chart->addSeries(clearance);
    chart->addSeries(grade);
    const QString units = centimetres ? QStringLiteral("cm") : QStringLiteral("in");
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Distance along the track (%1)").arg(units));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Height (%1)").arg(units));
    // These defaults hold when the profile has no points, so the height axis still spans
    // something.
    double low = 0.0, high = 1.0;
    if (!profile.points.empty()) {
        const auto [lo, hi] =
            std::minmax_element(profile.points.begin(), profile.points.end(),
                                [](const auto& a, const auto& b) { return a.height < b.height; });
        low = lo->height * unit;
        high = hi->height * unit;
    }
    // The margin is 15% of the height span but at least half an inch in the shown unit, so a flat
    // profile still gets a usable axis. For example, heights 2 to 6 in give a margin of 0.6 and a
    // range of 1.4 to 6.6.
    const double margin = std::max(0.5 * unit, (high - low) * 0.15);
    // The x axis starts at zero and spans at least 1, so an empty or zero-length profile still
    // gives a valid range.
    x->setRange(0.0, std::max(profile.length() * unit, 1.0));
    y->setRange(low - margin, high + margin);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Both axes are attached to every series; without this the series would not map onto the
    // ranges set above.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chartView->setChart(chart);
    chartView->setFrameShape(QFrame::NoFrame);
    chartView->setRenderHint(QPainter::Antialiasing);
}

ProfileChart::~ProfileChart() = default;

QChart& ProfileChart::chart()
{
    return *chartView->chart();
}

void ProfileChart::layOut(const QSize& size)
{
    // The order matters: resize, then grab so the scene takes the new geometry, and only then
    // place the labels, which read that geometry.
    chartView->resize(size);
    // Grabbing lays the scene out at the new size; the labels need it.
    chartView->grab();
    placeGradeLabels();
}

QPointF ProfileChart::placeOf(const ProfilePoint& p)
{
    // Maps through the first series added, the height line, to scene coordinates, then through the
    // view's viewport transform into the picture's pixels.
    const QPointF scene =
        chart().mapToPosition(QPointF(p.distance * unit, p.height * unit), chart().series().front());
    return chartView->viewportTransform().map(scene);
}

void ProfileChart::placeGradeLabels()
{
    // Labels from an earlier layout carry data key 0 set to "grade" and are removed first, so
    // repeated layOut calls do not stack labels.
    for (QGraphicsItem* item : chart().childItems())
        if (item->data(0).toString() == QLatin1String("grade"))
            delete item;
    for (const ProfileSpan& span : profile.spans) {
        const double middle = (span.from + span.to) / 2.0;
        // Only the x coordinates of these two points are used, to measure the stretch's width on
        // screen; the height of zero is arbitrary.
        const QPointF left = chart().mapToPosition(QPointF(span.from * unit, 0.0));
        const QPointF right = chart().mapToPosition(QPointF(span.to * unit, 0.0));
        // The text is "T", the item number, then the grade to one decimal: item 12 with grade 2.34
        // gives "T12 2.3 %".
        auto* label = new QGraphicsSimpleTextItem(
            QStringLiteral("T%1 %2 %").arg(span.item).arg(span.grade, 0, 'f', 1), &chart());
        // Only where the stretch is wide enough to carry its label.
        if (right.x() - left.x() < label->boundingRect().width() + 4.0) {
            delete label;
            continue;
        }
        // Only the labels that are kept get the tag, and the next call finds and deletes them by
        // it.
        label->setData(0, QStringLiteral("grade"));
        // The label is centred on the profile's height at the middle of the stretch and lifted by
        // its own height plus 12 pixels, so it sits above the line.
        const QPointF at = chart().mapToPosition(QPointF(middle * unit, profile.heightAt(middle) * unit));
        label->setPos(at.x() - label->boundingRect().width() / 2.0,
                      at.y() - label->boundingRect().height() - 12.0);
    }
}

bool ProfileChart::save(const QString& path, const QSize& size)
{
    layOut(size);
    // The ".svg" test ignores case; any other name gets PNG data whatever its extension.
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(chart().title());
        QPainter painter;
        // False when the generator cannot open the file.
        if (!painter.begin(&svg))
            return false;
        chartView->render(&painter);
        return painter.end();
    }
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds no defined pixels, so it is filled white to give the PNG an opaque
    // background.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    chartView->render(&painter);
    // The painter is ended before saving so that nothing is still drawing into the image.
    painter.end();
    return image.save(path, "PNG");
}
