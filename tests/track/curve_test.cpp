/*
 * Checks CURVE records, arcs and helixes around a centre defined by two end lines. The tests cover
 * the sweep and its direction from the end angles, the length, the midpoint, rail mesh sizes,
 * dialog rows, VRML output and the messages for degenerate records. endAt and curveRecord write
 * the layout text. LoadedLayout and RecordingHost come from the fixture: the first opens the text,
 * the second catches the dialog. recordGlMessage gathers boxes through the GL message sink.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "mesh/gl_messages.h"
#include "mesh/rail_mesh.h"
#include "track/curve.h"
#include "track/curved_track.h"
#include "track/straight_track.h"
#include "track_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;

// An end line at an angle around (0, 0) on a circle of radius 20, at height z.
std::string endAt(double angle, double z = 0.0, double radius = 20.0)
{
    // Angles run from +y toward +x, since x = r·sin and y = r·cos, so 0 degrees lies north of the
    // centre and 90 lies east. The height goes in the end line's last field.
    char line[128];
    const double a = angle * pi / 180.0;
    std::snprintf(line, sizeof line, "E %.9g %.9g 0 9 0 0 %g\n", radius * std::sin(a), radius * std::cos(a),
                  z);
    return line;
}

// The header carries the visible flag, the radius and the count of whole helix turns; the end
// lines and END follow.
std::string curveRecord(int number, double radius, int turns, const std::string& ends, int visible = 1)
{
    char header[128];
    std::snprintf(header, sizeof header, "CURVE %d 0 0 0 0 HO %d 0 0 0 %g %d\n", number, visible, radius,
                  turns);
    return header + ends + "END\n";
}

// Filled by recordGlMessage only while it is the sink; the test clears it before setting the sink.
std::vector<std::string> glMessages;
void recordGlMessage(const char* text)
{
    glMessages.emplace_back(text);
}

} // namespace

// Ends at 10 and 100 give a 90 degree sweep, so the length is 20·π/2 = 10π ≈ 31.42. lengthBetween
// is checked against the float-rounded value. The rails have 46 rings of 36 vertices.
TEST(CurveTest, QuarterArcLengthSweepAndLevels)
{
    LoadedLayout l(std::string(kLayer0) + curveRecord(1, 20, 0, endAt(10) + endAt(100)));
    Curve* c = l.item<Curve>(1);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->endAngles.size(), 2u);
    EXPECT_NEAR(c->endAngles[0], 10.0, 1e-5);
    EXPECT_NEAR(c->endAngles[1], 100.0, 1e-5);
    auto* arc = dynamic_cast<CurvedTrack*>(c->segments);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(c->length, 10.0 * pi, 1e-4);
    EXPECT_NEAR(arc->sweep, 90.0, 1e-5);
    EXPECT_NEAR(arc->startAngle, 10.0, 1e-5);
    // Middle at 55 degrees.
    EXPECT_NEAR(c->centre().x, 20 * std::sin(55 * pi / 180), 1e-4);
    EXPECT_NEAR(c->centre().y, 20 * std::cos(55 * pi / 180), 1e-4);
    EXPECT_NEAR(c->lengthBetween(c->ends[0], c->ends[1]), static_cast<float>(10.0 * pi), 1e-4);
    // 45 steps of 2 degrees.
    EXPECT_EQ(arc->rails->arrays().railVertices.size(), 36u * 46);
    EXPECT_FALSE(c->outline.footprint.empty());
    EXPECT_TRUE(l.messages().empty());
}

// Listed as 100 then 10, the arc runs on from 100, past 360, round to 10. That is 270 degrees, and
// the length is 20·270·π/180 = 30π.
TEST(CurveTest, EndsInReverseOrderSweepTheLongWayClockwise)
{
    LoadedLayout l(std::string(kLayer0) + curveRecord(2, 20, 0, endAt(100) + endAt(10)));
    Curve* c = l.item<Curve>(2);
    auto* arc = dynamic_cast<CurvedTrack*>(c->segments);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->startAngle, 100.0, 1e-5);
    EXPECT_NEAR(arc->sweep, 270.0, 1e-5);
    EXPECT_NEAR(c->length, 20 * 270 * pi / 180, 1e-4);
    // Middle at 100 + 135 = 235 degrees.
    EXPECT_NEAR(c->centre().x, 20 * std::sin(235 * pi / 180), 1e-4);
    EXPECT_NEAR(c->centre().y, 20 * std::cos(235 * pi / 180), 1e-4);
}

// Ends 1.5 degrees apart build a straight, not an arc. Its length is the chord 2·20·sin(0.75°) ≈
// 0.5236, and its rails have 3 rings of 24 vertices.
TEST(CurveTest, ShortArcIsAStraightSegment)
{
    LoadedLayout l(std::string(kLayer0) + curveRecord(3, 20, 0, endAt(10, 1.0) + endAt(11.5, 1.0)));
    Curve* c = l.item<Curve>(3);
    auto* straight = dynamic_cast<StraightTrack*>(c->segments);
    ASSERT_NE(straight, nullptr);
    const Point3 a = l.end(c->ends[0]).position, b = l.end(c->ends[1]).position;
    EXPECT_DOUBLE_EQ(c->length, std::hypot(b.x - a.x, b.y - a.y));
    EXPECT_NEAR(c->length, 2 * 20 * std::sin(0.75 * pi / 180), 1e-5);
    EXPECT_EQ(straight->rails->arrays().railVertices.size(), 24u * 3);
}

// Two turns plus the 90 degrees from 10 to 100 make 810 degrees. The length is 20·810·π/180 = 90π
// ≈ 282.7, so a rise of 8 gives a grade of about 2.83 percent. The visible flag 0 leaves no
// footprint or embankment top.
TEST(CurveTest, HelixOfTwoTurns)
{
    LoadedLayout l(std::string(kLayer0) + curveRecord(4, 20, 2, endAt(10, 0.0) + endAt(100, 8.0), 0));
    Curve* c = l.item<Curve>(4);
    auto* arc = dynamic_cast<CurvedTrack*>(c->segments);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->turns, 2);
    EXPECT_NEAR(arc->sweep, 810.0, 1e-5);
    EXPECT_NEAR(c->length, 20 * 810 * pi / 180, 1e-4);
    EXPECT_NEAR(arc->grade, 8.0 / c->length * 100, 1e-9);
    // 405 steps; the tube follows the whole climb.
    EXPECT_EQ(arc->rails->arrays().helixFrameVertices.size(), 12u * 406);
    EXPECT_TRUE(c->outline.footprint.empty());
    EXPECT_TRUE(c->outline.embankmentTop.empty());
    EXPECT_NEAR(c->lengthBetween(0, 0), static_cast<float>(20 * 810 * pi / 180), 1e-3);

    // Only a helix gets a Turns row; the plain curve in DescribeRowsAndPositions has none.
    RecordingHost host;
    c->describe(false, host);
    EXPECT_EQ(host.shown.title, "T4 Helix Track");
    ASSERT_NE(host.row("Turns"), nullptr);
    EXPECT_EQ(host.row("Turns")->value, "2");

    // Hidden helix: its tunnel is the tube of the rail mesh, no embankment outline.
    std::ostringstream out;
    c->writeVrml(out, l.doc.outlineVertices);
    EXPECT_NE(out.str().find("appearance USE HIDDEN"), std::string::npos);
    EXPECT_EQ(out.str().find("solid FALSE"), std::string::npos);
}

// Equal angles with one turn make a full 360 degree circle, 40π long, with no message. The same
// angles with zero turns count as zero length in the next test.
TEST(CurveTest, HelixOfWholeTurnsIsBuilt)
{
    LoadedLayout l(std::string(kLayer0) + curveRecord(5, 20, 1, endAt(30, 0.0) + endAt(30, 4.0)));
    Curve* c = l.item<Curve>(5);
    auto* arc = dynamic_cast<CurvedTrack*>(c->segments);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->sweep, 360.0, 1e-9);
    EXPECT_NEAR(c->length, 40 * pi, 1e-9);
    EXPECT_TRUE(l.messages().empty());
}

// Each record gets exactly one message and no segment. Its length is 0, while lengthBetween keeps
// the floor of 0.001. The VRML is an empty Transform and the dialog has no Length row. The title
// follows the sign of turns: -1 gives "Curved Track", and 2000000000 gives "Helix Track".
TEST(CurveTest, DegenerateRecordsAreReportedAndBuildNothing)
{
    struct Case {
        const char* name;
        double radius;
        int turns;
        std::string ends;
        std::string message;
    };
    const Case cases[] = {
        {"same angle", 20, 0, endAt(30) + endAt(30), "Item 6: Zero length track found "},
        {"radius zero", 0, 0, endAt(10) + endAt(100), "Item 6: Zero length track found "},
        {"one end", 20, 0, endAt(10), "Item 6: Track needs two endpoints "},
        {"no end", 20, 0, "", "Item 6: Track needs two endpoints "},
        {"negative turns", 20, -1, endAt(10) + endAt(100), "Item 6: Helix turns out of range "},
        {"huge turns", 20, 2000000000, endAt(10) + endAt(100), "Item 6: Helix turns out of range "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LoadedLayout l(std::string(kLayer0) + curveRecord(6, k.radius, k.turns, k.ends));
        Curve* c = l.item<Curve>(6);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->segments, nullptr);
        EXPECT_EQ(c->length, 0.0);
        EXPECT_EQ(l.messages(), std::vector<std::string>{k.message});
        EXPECT_GE(c->lengthBetween(0, 0), 0.001);
        std::ostringstream out;
        c->writeVrml(out, l.doc.outlineVertices);
        EXPECT_EQ(
            out.str(),
            "\n#________________________________\nTransform { #Curve (T6)\n children [\n ]\n} # (T6)\n");
        RecordingHost host;
        c->describe(true, host);
        EXPECT_EQ(host.shown.title, k.turns > 0 ? "T6 Helix Track" : "T6 Curved Track");
        EXPECT_EQ(host.row("Length"), nullptr);
    }
}

// A radius of -20 is stored as 20, so the length and the midpoint match the positive case.
TEST(CurveTest, NegativeRadiusDescribesTheSameCircle)
{
    LoadedLayout l(std::string(kLayer0) + curveRecord(7, -20, 0, endAt(10) + endAt(100)));
    Curve* c = l.item<Curve>(7);
    auto* arc = dynamic_cast<CurvedTrack*>(c->segments);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->radius, 20.0);
    EXPECT_NEAR(c->length, 10.0 * pi, 1e-4);
    EXPECT_NEAR(c->lengthBetween(0, 0), 10.0 * pi, 1e-4);
    EXPECT_NEAR(std::hypot(c->centre().x, c->centre().y), 20.0, 1e-9);
}

// In metric, the radius of 20 shows as 50.80, and the length 10π·2.54 ≈ 79.80. The row tops step
// by 30, except for 22 between "Center: X" and "Y".
TEST(CurveTest, DescribeRowsAndPositions)
{
    LoadedLayout l(std::string(kLayer0) + curveRecord(8, 20, 0, endAt(10) + endAt(100)));
    RecordingHost host;
    l.item<Curve>(8)->describe(true, host);
    EXPECT_EQ(host.shown.title, "T8 Curved Track");
    EXPECT_EQ(host.labels(), (std::vector<std::string>{"Pt 1:", "Pt 2:", "Center: X", "Y", "Radius", "Length",
                                                       "Grade", "Layer"}));
    const int tops[] = {0, 30, 60, 82, 112, 142, 172, 202};
    for (std::size_t i = 0; i < host.shown.rows.size(); ++i)
        EXPECT_EQ(host.shown.rows[i].top, tops[i]) << host.shown.rows[i].label;
    EXPECT_EQ(host.row("Radius")->value, "50.80");
    EXPECT_EQ(host.row("Length")->value, "79.80");
    EXPECT_EQ(host.row("Turns"), nullptr);
}

// A second initDraw keeps the segment built on load and only reports a box naming item T9.
TEST(CurveTest, SecondInitDrawShowsMessageBox)
{
    LoadedLayout l(std::string(kLayer0) + curveRecord(9, 20, 0, endAt(10) + endAt(100)));
    Curve* c = l.item<Curve>(9);
    TurnOutItem* before = c->segments;
    glMessages.clear();
    setGlMessageSink(recordGlMessage);
    c->initDraw(l.doc.outlineVertices);
    setGlMessageSink(nullptr);
    EXPECT_EQ(c->segments, before);
    EXPECT_EQ(glMessages,
              (std::vector<std::string>{"Curve::initDraw(): item T9 should only have one track item\n"}));
}

// A hidden plain curve is wrapped in an LOD with range [100,200], with high, medium and low groups
// in that order. Unlike the hidden helix, it writes a HIDDEN shape followed by an embankment.
TEST(CurveTest, VrmlNodeHasThreeLevels)
{
    LoadedLayout l(std::string(kLayer0) + curveRecord(10, 20, 0, endAt(10) + endAt(100), 0));
    std::ostringstream out;
    l.item<Curve>(10)->writeVrml(out, l.doc.outlineVertices);
    const std::string s = out.str();
    EXPECT_EQ(
        s.rfind("\n#________________________________\nTransform { #Curve (T10)\n children [\n LOD { range "
                "[100,200]  center ",
                0),
        0u);
    const auto high = s.find("  Group{children[ #High resolution\n  Shape {");
    const auto medium = s.find("  ]}\n  Group{children[ #Medium resolution\n  Shape {");
    const auto low = s.find("  ]}\n  Group{children[ #Low resolution\n  Shape {");
    ASSERT_NE(high, std::string::npos);
    ASSERT_NE(medium, std::string::npos);
    ASSERT_NE(low, std::string::npos);
    EXPECT_LT(high, medium);
    EXPECT_LT(medium, low);
    const auto hidden = s.find("appearance USE HIDDEN\n   geometry IndexedFaceSet{\n    solid FALSE");
    const auto bank = s.find("appearance USE TRACK_EMBANKMENT\n   geometry IndexedFaceSet{\n    solid FALSE");
    ASSERT_NE(hidden, std::string::npos);
    ASSERT_NE(bank, std::string::npos);
    EXPECT_LT(hidden, bank);
    const std::string tail = "\n ]\n} # (T10)\n";
    EXPECT_EQ(s.substr(s.size() - tail.size()), tail);
}

// Two pieces at the west end of an oval: a 20 degree arc whose ends lie on
// either side of the west point, where the angles around the centre wrap
// from 270 to -90, and a straight of 7 inches. The shared end climbs in
// proportion to the true lengths, and both grades agree.
TEST(CurveTest, ArcAcrossTheWestPointWeighsItsTrueSweep)
{
    LoadedLayout l(std::string(kLayer0) + "CURVE 1 0 0 0 0 N 1 0 0 0 20 0\n"
                                          "\tE -19.69615506 -3.47296355 0 9 0 0 0\n"
                                          "\tT 2 -19.69615506 3.47296355 0\n"
                                          "\tEND\n"
                                          "STRAIGHT 2 0 0 0 0 N 1\n"
                                          "\tT 1 -19.69615506 3.47296355 0\n"
                                          "\tE -26.69615506 3.47296355 0 9 0 0 2\n"
                                          "\tEND\n");
    // A 20 degree arc of radius 20 is 20·20·π/180 ≈ 6.981 long. The shared end rises to
    // 2·6.981/(6.981 + 7) ≈ 0.9987. That gives grades of 0.9987/6.981 ≈ 14.31 percent on the arc
    // and (2 − 0.9987)/7 ≈ 14.30 percent on the straight, hence the tolerance of 0.011 around
    // 14.3.
    EXPECT_TRUE(l.messages().empty());
    Curve* c = l.item<Curve>(1);
    ASSERT_EQ(c->ends.size(), 2u);
    const double arc = 20.0 * 20.0 * std::acos(-1.0) / 180.0;
    EXPECT_NEAR(c->lengthBetween(c->ends[0], c->ends[1]), arc, 1e-5);
    const double shared = l.end(c->ends[1]).position.z;
    EXPECT_NEAR(shared, 2.0 * arc / (arc + 7.0), 1e-5);
    EXPECT_NEAR(shared, 0.999, 0.001);
    ASSERT_NE(c->segments, nullptr);
    RecordingHost curveRows, straightRows;
    c->describe(false, curveRows);
    l.item<CTrackObj>(2)->describe(false, straightRows);
    ASSERT_NE(curveRows.row("Grade"), nullptr);
    ASSERT_NE(straightRows.row("Grade"), nullptr);
    EXPECT_NEAR(std::stod(curveRows.row("Grade")->value), 14.3, 0.011);
    EXPECT_NEAR(std::stod(straightRows.row("Grade")->value), 14.3, 0.011);
}
