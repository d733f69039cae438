/*
 * Builds single primitives straight from their record lines and checks the parsed fields, lengths
 * and centres. It also checks what buildGeometry produces: thin point lists, or for wide lines and
 * arcs a band whose path is in integer thousandths. The colour field splits so that 255 is blue,
 * 65280 green and 16711680 red. Every test that builds geometry holds a QuietGl so the GL messages
 * stay silent.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "base/tokenizer.h"
#include "drawing/bench_work3.h"
#include "drawing/circle3.h"
#include "drawing/curved_line3.h"
#include "drawing/line3.h"
#include "drawing/poly_line3.h"
#include "drawing/primitive_list.h"
#include "drawing/text3.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"
#include "drawing_test_support.h"

namespace {

// Returns the band's first path, or an empty path when the band has none, so a band that built
// nothing compares without indexing an empty vector.
ZPath bandPath(const Band& band)
{
    return band.paths.empty() ? ZPath{} : band.paths.front();
}

TEST(Line3Record, ColourSplitsIntoChannelsAndLengthIsPlanDistance)
{
    QuietGl quiet;
    // After the letter come colour, width, then the two end points as x, y, z each, here (0, 0, 0)
    // to (10, 0, 0).
    Line3 l("L 255 0 0 0 0 10 0 0");
    EXPECT_EQ(l.letter, "L");
    EXPECT_EQ(l.red, 0);
    EXPECT_EQ(l.green, 0);
    EXPECT_EQ(l.blue, 255);
    EXPECT_DOUBLE_EQ(l.length(), 10.0);
    l.buildGeometry();
    EXPECT_FALSE(l.thick);
    EXPECT_TRUE(l.band.paths.empty());

    // Heights do not count in the length, but the centre keeps them.
    l.setEndHeight(1, 4.0);
    EXPECT_DOUBLE_EQ(l.length(), 10.0);
    const Point3 c = l.centre();
    // The centre is the midpoint of the two ends: x is (0 + 10) / 2 = 5 and z is (0 + 4) / 2 = 2.
    EXPECT_DOUBLE_EQ(c.x, 5.0);
    EXPECT_DOUBLE_EQ(c.z, 2.0);
}

TEST(Line3Record, ThickTableEdgeBandCornersInOrder)
{
    QuietGl quiet;
    Line3 q("Q 16711680 0.5 0 0 0 4 0 0");
    EXPECT_EQ(q.red, 255);
    EXPECT_EQ(q.green, 0);
    q.buildGeometry();
    ASSERT_TRUE(q.thick);
    // Width 0.5 gives a half width of 0.25, which is 250 in thousandths. The corners of this
    // eastward line go start left, end left, end right, start right.
    const ZPath expected{{0, 250, 0}, {4000, 250, 0}, {4000, -250, 0}, {0, -250, 0}};
    EXPECT_EQ(bandPath(q.band), expected);

    // A rebuild replaces the band instead of adding to it.
    q.buildGeometry();
    ASSERT_EQ(q.band.paths.size(), 1u);
    EXPECT_EQ(bandPath(q.band), expected);
}

TEST(Line3Record, WidthAboveOneHundredthMakesABand)
{
    QuietGl quiet;
    const struct {
        const char* line;
        bool thick;
    } cases[] = {
        {"L 0 0.01 0 0 0 1 0 0", false}, {"L 0 0.0101 0 0 0 1 0 0", true}, {"L 0 0 0 0 0 1 0 0", false}};
    for (const auto& c : cases) {
        Line3 l(c.line);
        l.buildGeometry();
        EXPECT_EQ(l.thick, c.thick) << c.line;
        EXPECT_EQ(l.band.paths.empty(), !c.thick) << c.line;
    }
}

TEST(Line3Record, ThickLineShorterThanOneHundredthBuildsNothing)
{
    QuietGl quiet;
    // Width 1 would make a band, but the ends are only 0.005 apart, so nothing is built and thick
    // stays false.
    Line3 l("L 0 1 2 2 0 2.005 2 0");
    l.buildGeometry();
    EXPECT_FALSE(l.thick);
    EXPECT_TRUE(l.band.paths.empty());
}

TEST(Line3Record, ThickSlantedBandFollowsHeights)
{
    QuietGl quiet;
    // From (0, 0, 0) to (0, 3, 4): 3-D length 5, normal (-3/5, 0, 0).
    Line3 l("L 0 2 0 0 0 0 3 0");
    l.setEndHeight(1, 4.0);
    l.buildGeometry();
    // Half width 1 times 3/5 gives the 600 offset in x. The far corners carry the raised end
    // height 4 as 4000.
    const ZPath expected{{-600, 0, 0}, {-600, 3000, 4000}, {600, 3000, 4000}, {600, 0, 0}};
    EXPECT_EQ(bandPath(l.band), expected);
}

TEST(PrimitiveRecord, MissingOrBadFieldsThrow)
{
    const char* lines[] = {"L 0 0 1 2 0 3",
                           "L red 0 0 0 0 1 0",
                           "B 0 0 0 0 0 1 0 0",
                           "A 0 0 1 0 0 0 0",
                           "G 0 0 1 0",
                           "Z 0 1 2 3 0 12",
                           "Y",
                           "F x 0"};
    for (const char* line : lines)
        EXPECT_THROW(delete makePrimitive(line), ParseError) << line;
    PolyLine3 p("Y 0 0 3");
    EXPECT_THROW(p.addPoint("1 2"), ParseError);
    EXPECT_THROW(p.addPoint("D 1 2 3"), ParseError);
    // Neither the two-number line nor the one starting with a letter adds a point.
    EXPECT_TRUE(p.points.empty());
}

TEST(PrimitiveRecord, ValuesAreSinglePrecision)
{
    Line3 l("L 0 0 0.1 0 0 1 0 0");
    EXPECT_EQ(l.p1.x, static_cast<double>(0.1f));
    // 0.1 is read into a float and then widened, so the stored value equals 0.1f rather than the
    // double 0.1.
    EXPECT_NE(l.p1.x, 0.1);
}

TEST(BenchWork3Record, FieldsAndMidpoint)
{
    // After colour and width come two points and an option, here 7. The centre is the midpoint (2,
    // 1) of (0, 0) and (4, 2), yet the length is 0 and the piece writes no VRML.
    BenchWork3 b("B 65280 1.5 0 0 0 4 2 0 7");
    EXPECT_EQ(b.green, 255);
    EXPECT_DOUBLE_EQ(b.width, 1.5);
    EXPECT_EQ(b.option, 7);
    EXPECT_DOUBLE_EQ(b.centre().x, 2.0);
    EXPECT_DOUBLE_EQ(b.centre().y, 1.0);
    EXPECT_DOUBLE_EQ(b.length(), 0.0);
    EXPECT_FALSE(b.writesVrml());
}

TEST(CurvedLine3Record, NegativeRadiusAndSweep)
{
    QuietGl quiet;
    // Fields are colour, width, radius, centre x, y, z, start bearing and sweep. The radius -2 is
    // stored as 2 while the sweep keeps its sign. arcLength 3π is radius 2 times 3π/2, the 270
    // degrees traced below.
    CurvedLine3 a("A 0 0 -2 0 0 0 90 -90");
    EXPECT_DOUBLE_EQ(a.radius, 2.0);
    EXPECT_DOUBLE_EQ(a.sweep, -90.0);
    EXPECT_NEAR(a.arcLength, 3 * std::numbers::pi, 1e-12);
    EXPECT_DOUBLE_EQ(a.length(), a.arcLength);
    // 270 degrees at one segment per two degrees gives 135 segments and 136 points.
    EXPECT_EQ(a.segmentCount(), 135);
    a.buildGeometry();
    EXPECT_EQ(a.points.size(), 136u);
    // Start at 90 degrees (east), 270 degrees clockwise ends at 0 (north).
    EXPECT_NEAR(a.startPoint.x, 2.0, 1e-12);
    EXPECT_NEAR(a.startPoint.y, 0.0, 1e-12);
    EXPECT_NEAR(a.endPoint.x, 0.0, 1e-12);
    EXPECT_NEAR(a.endPoint.y, 2.0, 1e-12);
}

TEST(CurvedLine3Record, SegmentCountsAndEnds)
{
    QuietGl quiet;
    const struct {
        const char* line;
        int segments;
    } cases[] = {{"A 0 0 1 0 0 0 0 3", 1},
                 {"A 0 0 1 0 0 0 0 4", 2},
                 {"A 0 0 1 0 0 0 0 360", 180},
                 {"A 0 0 1 0 0 0 0 0", 1},
                 {"A 0 0 1 0 0 0 0 -1", 179}};
    for (const auto& c : cases) {
        CurvedLine3 a(c.line);
        a.buildGeometry();
        EXPECT_EQ(a.segmentCount(), c.segments) << c.line;
        EXPECT_EQ(a.points.size(), static_cast<std::size_t>(c.segments + 1)) << c.line;
    }
    CurvedLine3 quarter("A 0 0 1 0 0 0 0 90");
    quarter.buildGeometry();
    // Bearings run clockwise from north. Start 0 is (0, 1), and 90 degrees later the end is east
    // at (1, 0).
    EXPECT_NEAR(quarter.startPoint.x, 0.0, 1e-12);
    EXPECT_NEAR(quarter.startPoint.y, 1.0, 1e-12);
    EXPECT_NEAR(quarter.endPoint.x, 1.0, 1e-12);
    EXPECT_NEAR(quarter.endPoint.y, 0.0, 1e-12);
    EXPECT_NEAR(quarter.points.back().x, 1.0, 1e-12);
}

TEST(CurvedLine3Record, HeightsRunLinearlyAndFollowAtNextBuild)
{
    QuietGl quiet;
    CurvedLine3 a("A 0 0 1 0 0 0 0 8");
    a.setEndHeight(0, 1.0);
    a.setEndHeight(1, 3.0);
    // Setting the end heights does not move startPoint until the next build.
    EXPECT_DOUBLE_EQ(a.startPoint.z, 0.0);
    a.buildGeometry();
    ASSERT_EQ(a.points.size(), 5u);
    // 8 degrees makes 4 segments, and the middle of the 5 points lies halfway between heights 1
    // and 3.
    EXPECT_DOUBLE_EQ(a.points[2].z, 2.0);
    EXPECT_DOUBLE_EQ(a.endPosition(0).z, 1.0);
    EXPECT_DOUBLE_EQ(a.endPosition(1).z, 3.0);
}

TEST(CurvedLine3Record, ThickArcBandRunsPastBothEnds)
{
    QuietGl quiet;
    // Quarter arc of radius 10 from north to east, 1 inch wide: 45 segments.
    CurvedLine3 a("A 0 1 10 0 0 0 0 90");
    a.buildGeometry();
    ASSERT_TRUE(a.thick);
    EXPECT_TRUE(a.points.empty());
    const ZPath path = bandPath(a.band);
    // 45 segments give 46 points on the outer radius 10.5 and 46 on the inner radius 9.5.
    ASSERT_EQ(path.size(), 92u);
    // Chord from (0, 10) to (10, 0): d = 0.04 * (-1, 1) / sqrt 2.
    const double s = 0.04 / std::sqrt(2.0);
    // The first outer point (0, 10.5) is pushed back along the chord by s on each axis, and the
    // last outer point (10.5, 0) forward by the same amount, so the band overshoots both ends by
    // 0.04. static_cast truncates the expected values toward zero.
    EXPECT_EQ(path[0], (ZPoint{static_cast<std::int64_t>(-s * 1000),
                               static_cast<std::int64_t>((10.5 + s) * 1000), 0}));
    EXPECT_EQ(path[45], (ZPoint{static_cast<std::int64_t>((10.5 + s) * 1000),
                                static_cast<std::int64_t>(-s * 1000), 0}));
    // Then the inner points back from the end to the start.
    EXPECT_EQ(path[46],
              (ZPoint{static_cast<std::int64_t>((9.5 + s) * 1000), static_cast<std::int64_t>(-s * 1000), 0}));
    EXPECT_EQ(path[91],
              (ZPoint{static_cast<std::int64_t>(-s * 1000), static_cast<std::int64_t>((9.5 + s) * 1000), 0}));
}

TEST(CurvedLine3Record, ZeroRadiusAndFullCircleDoNotBreak)
{
    QuietGl quiet;
    CurvedLine3 dot("A 0 0.5 0 3 4 0 0 90");
    dot.buildGeometry();
    EXPECT_DOUBLE_EQ(dot.arcLength, 0.0);
    EXPECT_DOUBLE_EQ(dot.startPoint.x, 3.0);
    // With radius 0 the arc collapses to the point (3, 4), yet 90 degrees still yields 45 segments
    // and a 92-point band.
    EXPECT_EQ(bandPath(dot.band).size(), 92u);
    // A full circle has no chord: the band ends are not moved.
    CurvedLine3 ring("A 0 1 10 0 0 0 0 360");
    ring.buildGeometry();
    const ZPath path = bandPath(ring.band);
    ASSERT_EQ(path.size(), 362u);
    // 180 segments give 181 outer and 181 inner points. The first point stays at (0, 10.5) because
    // there is no chord to shift it along.
    EXPECT_EQ(path.front(), (ZPoint{0, 10500, 0}));
    // A huge sweep is capped instead of asking for billions of points.
    CurvedLine3 wild("A 0 0 1 0 0 0 0 1e30");
    wild.buildGeometry();
    // Only an upper bound on the point count is checked for a sweep of 1e30.
    EXPECT_LE(wild.points.size(), 100001u);
}

// An arc that goes round many times draws one turn: a thick one is a ring
// of 180 steps, whatever its sweep, and a thin one a closed line.
TEST(CurvedLine3Record, SweepBeyondOneTurnDrawsOneTurn)
{
    QuietGl quiet;
    struct Case {
        const char* line;
        std::size_t bandPoints, linePoints;
    };
    // The thick sweeps of ±36000 and 360000 degrees each give the 362-point ring of a 360-degree
    // arc. The thin 720.5 gives 181 points, the 180 segments of one turn. The last case, 270
    // degrees, keeps its 136 points.
    const Case cases[] = {
        {"A 255 0.5 2 3 3 0 0 36000", 362, 0},  {"A 255 0.5 2 3 3 0 0 360000", 362, 0},
        {"A 255 0.5 2 3 3 0 0 -36000", 362, 0}, {"A 255 0 2 3 3 0 0 720.5", 0, 181},
        {"A 255 0 2 3 3 0 90 -90", 0, 136}, // within one turn: as read
    };
    for (const Case& c : cases) {
        CurvedLine3 a(c.line);
        a.buildGeometry();
        EXPECT_EQ(bandPath(a.band).size(), c.bandPoints) << c.line;
        EXPECT_EQ(a.points.size(), c.linePoints) << c.line;
        if (!a.points.empty()) {
            EXPECT_NEAR(a.points.front().x, a.startPoint.x, 1e-9) << c.line;
            EXPECT_NEAR(a.points.back().x, a.endPoint.x, 1e-9) << c.line;
        }
    }
    CurvedLine3 turns("A 255 0 2 3 3 0 0 720.5");
    turns.buildGeometry();
    // The thin multi-turn arc ends where it starts, so its line closes.
    EXPECT_NEAR(turns.endPoint.x, turns.startPoint.x, 1e-9);
    EXPECT_NEAR(turns.endPoint.y, turns.startPoint.y, 1e-9);
}

TEST(PolyLine3Record, PointLinesAndCentre)
{
    QuietGl quiet;
    // The header fields are colour, width and the count of point lines that follow. Y is an
    // outline and F a filled polygon.
    PolyLine3 y("Y 0 0.5 3");
    EXPECT_FALSE(y.filled);
    EXPECT_TRUE(y.acceptsPoints);
    y.addPoint("0 0 0");
    y.addPoint("1 0 0");
    y.addPoint("1 1 0");
    ASSERT_EQ(y.points.size(), 3u);
    const Point3 c = y.centre();
    // The centre is the mean of the points: x is (0 + 1 + 1) / 3 and y is (0 + 0 + 1) / 3.
    EXPECT_DOUBLE_EQ(c.x, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(c.y, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(c.z, 0.0);
    y.buildGeometry();
    // Width 0.5 does not give an outline polygon a band, unlike a line.
    EXPECT_TRUE(y.band.paths.empty());

    PolyLine3 f("F 0 0 1");
    EXPECT_TRUE(f.filled);
    // Point fields may be separated by a tab as well as by spaces.
    f.addPoint("1.5\t2.5 7");
    EXPECT_EQ(f.points[0], (Point3{1.5, 2.5, 7.0}));
    f.buildGeometry();
    // A filled polygon's band is one path of its points in thousandths.
    EXPECT_EQ(bandPath(f.band), (ZPath{{1500, 2500, 7000}}));
}

TEST(PolyLine3Record, NoPointsCentreIsOriginAndBuildsNothing)
{
    QuietGl quiet;
    PolyLine3 f("F 0 0 0");
    EXPECT_EQ(f.centre(), (Point3{0, 0, 0}));
    // Even with hasBase set, a polygon without points builds no band and records nothing into the
    // geometry.
    f.hasBase = true;
    f.buildGeometry();
    EXPECT_TRUE(f.band.paths.empty());
    gli::Geometry recorded;
    gli::Recorder recorder(recorded);
    f.record(recorder, {});
    EXPECT_TRUE(recorded.empty());
}

TEST(Circle3Record, Fields)
{
    // Fields are colour, width, radius and centre x, y. The value 128 lands in blue, and the
    // centre's z is 0.
    Circle3 g("G 128 0.1 2.5 3 -4");
    EXPECT_EQ(g.blue, 128);
    EXPECT_DOUBLE_EQ(g.radius, 2.5);
    EXPECT_EQ(g.centre(), (Point3{3, -4, 0}));
}

TEST(Text3Record, FieldsAndQuotedText)
{
    // Fields are colour, x, y, angle, one more number, font size, then the text.
    Text3 z("Z 0 3 4 30 0 36 Station");
    EXPECT_EQ(z.centre(), (Point3{3, 4, 0}));
    EXPECT_DOUBLE_EQ(z.angle, 30.0);
    EXPECT_DOUBLE_EQ(z.fontSize, 36.0);
    EXPECT_EQ(z.text, "Station");

    // The trailing 5 after the closing quote is not part of the text.
    Text3 quoted("Z 0 0 0 0 0 12 \"Big \"\"Joe\"\" yard\" 5");
    // A doubled quote inside the text is one quote of the text.
    EXPECT_EQ(quoted.text, "Big \"Joe\" yard");
    Text3 ends("Z 0 0 0 0 0 12 \"\"\"Quoted\"\"\" 7");
    EXPECT_EQ(ends.text, "\"Quoted\"");
    // An unmatched quote runs the text to the end of the line.
    Text3 open("Z 0 0 0 0 0 12 \"never closed");
    EXPECT_EQ(open.text, "never closed");
}

} // namespace
