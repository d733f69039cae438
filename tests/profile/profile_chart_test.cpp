// The height profile's chart as the files it saves: the SVG read back as XML
// (the height line's points in order, at the heights worked out by hand) and
// by Qt's SVG renderer, the PNG's pixels of the line and the marks.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>

#include "../check/check_fixture.h"
#include "../support/svg_polylines.h"
#include "../support/temp_layout.h"
#include "check/height_profile.h"
#include "profile/profile_chart.h"
#include "ride/ride_network.h"

namespace {

// Three straights of 10 in climbing 0.5, 0.6 and 0.5 in, then a level one,
// and a straight 3.5 in above the first, crossing it at (3, 0).
const std::string climbing =
    straight(1, "HO", 0, 0, 0.0, 0, 10, 0, 0.5, 2) + straight(2, "HO", 10, 0, 0.5, 1, 20, 0, 1.1, 3) +
    straight(3, "HO", 20, 0, 1.1, 2, 30, 0, 1.6, 4) + straight(4, "HO", 30, 0, 1.6, 3, 40, 0, 1.6, 0) +
    straight(5, "HO", 3, -10, 3.5, 0, 3, 10, 3.5, 0);

const QSize pictureSize(1000, 500);

struct Profiled {
    Profiled() : layout(climbing), network(layout.doc.tables)
    {
        profile = heightProfile(routeBetween(network, 1, 4), layout.check());
    }
    CheckLayout layout;
    RideNetwork network;
    HeightProfile profile;
};

TEST(ProfileChart, SvgHoldsTheHeightLineInOrder)
{
    Profiled p;
    ProfileChart chart(p.profile, QStringLiteral("Height profile from T1 to T4"), false);
    TempLayout svg("", ".svg");
    ASSERT_TRUE(chart.save(QString::fromStdString(svg.path()), pictureSize));
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(svg.path())).isValid());

    const std::vector<QPointF> drawn =
        polylinePoints(QString::fromStdString(svg.path()), ProfileChart::lineColour);
    // The plot: distance 0 to the route's length across, heights from 0.5 in
    // below the lowest (0) to 0.5 in above the highest (1.6) up.
    const QRectF plot = chart.view().viewportTransform().mapRect(chart.chart().plotArea());
    const double l1 = std::hypot(10.0, 0.5), l2 = std::hypot(10.0, 0.6);
    const double length = 2 * l1 + l2 + 10.0;
    const std::vector<std::pair<double, double>> expected = {
        {0, 0}, {l1, 0.5}, {l1 + l2, 1.1}, {2 * l1 + l2, 1.6}, {length, 1.6}};
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double x = plot.left() + expected[i].first / length * plot.width();
        const double y = plot.bottom() - (expected[i].second + 0.5) / 2.6 * plot.height();
        EXPECT_NEAR(drawn[i].x(), x, 1.0) << i;
        EXPECT_NEAR(drawn[i].y(), y, 1.0) << i;
    }
}

int countNear(const QImage& image, const QRectF& box, const QColor& colour, int tolerance)
{
    int n = 0;
    for (int y = std::max(0, int(box.top())); y < std::min(image.height(), int(box.bottom())); ++y)
        for (int x = std::max(0, int(box.left())); x < std::min(image.width(), int(box.right())); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

TEST(ProfileChart, PngHasTheLineAndTheMarks)
{
    Profiled p;
    // The crossing over T1 and the grade stretch T1-T3 with its change to
    // level are marked.
    int clearanceMarks = 0, gradeMarks = 0;
    for (const ProfileMark& m : p.profile.marks)
        ++((m.kind == ProblemKind::Clearance) ? clearanceMarks : gradeMarks);
    EXPECT_EQ(clearanceMarks, 1);
    EXPECT_EQ(gradeMarks, 4);

    ProfileChart chart(p.profile, QStringLiteral("Height profile from T1 to T4"), true);
    TempLayout png("", ".png");
    ASSERT_TRUE(chart.save(QString::fromStdString(png.path()), pictureSize));
    QImage image(QString::fromStdString(png.path()));
    ASSERT_EQ(image.size(), pictureSize);

    // The level stretch at the end: a run of the line's colour between its
    // two ends, and none of it far above the line.
    const QPointF a = chart.placeOf({p.profile.spans[3].from + 2.0, 1.6});
    const QPointF b = chart.placeOf({p.profile.spans[3].to - 2.0, 1.6});
    const int onLine =
        countNear(image, QRectF(a.x(), a.y() - 3, b.x() - a.x(), 6), ProfileChart::lineColour, 40);
    EXPECT_GT(onLine, int(b.x() - a.x()));
    EXPECT_EQ(countNear(image, QRectF(a.x(), a.y() - 80, b.x() - a.x(), 40), ProfileChart::lineColour, 40),
              0);
    // The clearance mark where the route passes under T5, 5 in along T1.
    const QPointF under =
        chart.placeOf({p.profile.marks.front().at.distance, p.profile.marks.front().at.height});
    for (const ProfileMark& m : p.profile.marks)
        if (m.kind == ProblemKind::Clearance) {
            const QPointF at = chart.placeOf(m.at);
            EXPECT_NEAR(m.at.distance, std::hypot(3.0, 0.15), 0.3);
            EXPECT_GT(
                countNear(image, QRectF(at.x() - 6, at.y() - 6, 12, 12), ProfileChart::clearanceColour, 30),
                40);
        }
    int gradeSeen = 0;
    for (const ProfileMark& m : p.profile.marks)
        if (m.kind != ProblemKind::Clearance) {
            const QPointF at = chart.placeOf(m.at);
            EXPECT_GT(countNear(image, QRectF(at.x() - 6, at.y() - 6, 12, 12), ProfileChart::gradeColour, 30),
                      40);
            ++gradeSeen;
        }
    EXPECT_EQ(gradeSeen, 4);
}

} // namespace
