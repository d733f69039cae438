/*
 * Checks the VRML text that writeEndMarker produces for one track end by comparing it, character
 * for character, with expected text built from shared pieces. A parameterised suite passes one
 * round end through each kind of join. Open ends off a turntable get an embankment face, two rail
 * faces and a buffer stop. A joined end on a turntable gets only the rail faces, wound the other
 * way. The other listed cases write nothing. A second test turns the end east and switches the
 * stream to fixed notation, showing that coordinates follow the stream's format.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "base/end_point.h"
#include "export/end_markers.h"
#include "export/vrml_number_format.h"

namespace {

// An end at (1, 2, 3) facing north with round measures: across the track
// points west (u = (-1, 0)), so an offset L lands at x = 1 - L.
EndPoint roundEnd(int other, bool onTurntable)
{
    // Every measure is a small round number, so the expected coordinates can be checked by hand;
    // only other and onTurntable vary between cases.
    EndPoint r;
    r.position = {1, 2, 3};
    r.angle = 0;
    r.owner = 1;
    r.other = other;
    r.onTurntable = onTurntable;
    r.halfTopWidth = 0.5;
    r.railHeight = 0.25;
    r.embankmentHeight = 1;
    r.halfBottomWidth = 1.5;
    r.gauge = 1;
    r.railWidth = 0.1;
    return r;
}

// Closes the Shape, the children list and the Transform that each face group opens; the buffer
// stop adds one more closing pair after it.
const std::string ShapeTail = "    ]\n   }\n  }\n ]\n}\n";
const std::string RailHead =
    "Transform {children [\n  Shape {\n   appearance USE RAIL \n   geometry IndexedFaceSet{\n"
    "    coord Coordinate {\n     point [\n";

// Traced from roundEnd: the top corners lie half a top width to either side, at x = 1 - 0.5 and 1
// + 0.5, at height 3 - 0.25. The bottom corners lie at x = 1 + 1.5 and 1 - 1.5, at height 3 - 1.
// The plan's y of 2 becomes z = -2.
const std::string EmbankmentFace = "Transform {children [\n  Shape {\n   appearance USE TRACK_END \n"
                                   "   geometry IndexedFaceSet{\n    coord Coordinate {\n     point [\n"
                                   "      0.5 2.75 -2 1.5 2.75 -2 2.5 2 -2 -0.5 2 -2\n"
                                   "     ]\n    }\n    coordIndex [\n     0 1 2 3 -1 -1\n" +
                                   ShapeTail;

// Gauge 1 puts the rails 0.5 to either side of the centre line, at x = 0.5 and 1.5. Each rail is
// 0.1 wide (0.4 to 0.5 and 1.5 to 1.6) and reaches from height 2.75 up to the rail top at 3.
const std::string RailPoints =
    "      0.5 3 -2 0.5 2.75 -2 0.4 2.75 -2 0.4 3 -2 1.6 3 -2 1.6 2.75 -2 1.5 2.75 -2 1.5 3 -2\n"
    "     ]\n    }\n    coordIndex [\n";
const std::string RailFaces = RailHead + RailPoints + "     0 1 2 3 -1 4 5 6 7 -1\n" + ShapeTail;
// The same points with each quad listed in the opposite order, 0 3 2 1 instead of 0 1 2 3, which
// turns the faces the other way.
const std::string RailFacesTurned = RailHead + RailPoints + "     0 3 2 1 -1 4 7 6 5 -1\n" + ShapeTail;

// The stop is placed at the end's position, 1 3 -2, and turned about the vertical axis by minus
// the end's angle, here -0; the rest of this expected text is fixed local geometry.
const std::string BufferStop =
    "Transform {\n"
    "translation 1 3 -2\n"
    " rotation 0 1 0 -0\n"
    " children [\n"
    "  Shape {\n   appearance Appearance{material Material{ emissiveColor 0.1 0.1 0.1 diffuseColor 1 0.2 0.2 "
    "transparency 0.0 }}\n"
    "   geometry Extrusion {\n"
    "   scale 0.2 0.1\n"
    "    spine [\n"
    "     -0.9 0.65 0.7\n"
    "     0.9 0.65 0.7\n"
    "     ]\n"
    "   }\n"
    "  }\n"
    "Transform {children [\n  Shape {\n   appearance USE RAIL \n   geometry IndexedFaceSet{\n"
    "    convex FALSE\n    coord Coordinate {\n     point [\n"
    "      -0.6 0 0  -0.5 0 0  0.5 0 0  0.6 0 0\n"
    "      -0.6 0 0.1  -0.5 0 0.1  0.5 0 0.1  0.6 0 0.1\n"
    "      -0.6 0.6 0.5  -0.5 0.6 0.5  0.5 0.6 0.5  0.6 0.6 0.5\n"
    "      -0.6 0 0.5  -0.5 0 0.5  0.5 0 0.5  0.6 0 0.5\n"
    "      -0.6 0 0.6  -0.5 0 0.6  0.5 0 0.6  0.6 0 0.6\n"
    "      -0.6 0.7 0.6  -0.5 0.7 0.6  0.5 0.7 0.6  0.6 0.7 0.6\n"
    "      -0.6 0.7 0.5  -0.5 0.7 0.5  0.5 0.7 0.5  0.6 0.7 0.5\n"
    "\n     ]\n    }\n    coordIndex [\n"
    "     0 4 8 12 16 20 24 -1  1 25 21 17 13 9 5 -1 2 6 10 14 18 22 26 -1 3 27 23 19 15 11 7 -1\n"
    "     16 17 21 20 -1 18 19 23 22 -1 4 5 9 8 -1 6 7 11 10 -1 1 0 24 25 -1 3 2 26 27 -1"
    "     24 20 21 25 -1 26 22 23 27 -1 13 12 8 9 -1 15 14 10 11 -1\n" +
    ShapeTail + " ]\n}\n";

// Writes one marker into a fresh stream prepared with imbueVrmlNumbers and left in default
// notation, which gives the short numbers such as 2.75 and -2 that the expected texts hold.
std::string markerText(const EndPoint& r)
{
    std::ostringstream out;
    imbueVrmlNumbers(out);
    writeEndMarker(out, r);
    return out.str();
}

// One row of the table: a label printed on failure, the end's other value and turntable flag, and
// the exact text expected, which is empty when no marker is written.
struct MarkerCase {
    const char* what;
    int other;
    bool onTurntable;
    std::string expected;
};

class EndMarkerKinds : public ::testing::TestWithParam<MarkerCase> {};

} // namespace

TEST_P(EndMarkerKinds, WritesTheMarkerOfItsKind)
{
    const MarkerCase& c = GetParam();
    EXPECT_EQ(markerText(roundEnd(c.other, c.onTurntable)), c.expected) << c.what;
}

// The open values -1 and -2 give the same full marker. Other 0 writes nothing whether or not the
// end is on a turntable, unlike 4, which on a turntable gives the turned rail faces.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, EndMarkerKinds,
    ::testing::Values(
        MarkerCase{"open end: buffer stop", -1, false, EmbankmentFace + RailFaces + BufferStop},
        MarkerCase{"second open end of an item", -2, false, EmbankmentFace + RailFaces + BufferStop},
        MarkerCase{"joined on a turntable: rail faces turned inwards", 4, true, RailFacesTurned},
        MarkerCase{"open end on a turntable", -1, true, ""},
        MarkerCase{"joined end off a turntable", 4, false, ""}, MarkerCase{"joined to item 0", 0, false, ""},
        MarkerCase{"joined to item 0 on a turntable", 0, true, ""}));

TEST(EndMarkers, FixedNotationAtAnEndFacingEast)
{
    EndPoint r = roundEnd(-1, false);
    r.position = {10, 20, 1};
    r.angle = 90;
    std::ostringstream out;
    imbueVrmlNumbers(out);
    // Set after imbueVrmlNumbers, so every coordinate prints with four decimals; the rotation axis
    // 0 1 0 still appears as plain integers.
    out << std::fixed << std::setprecision(4);
    writeEndMarker(out, r);
    // With u = (0, 1), the offsets 0.5 and 1.5 move along the plan's y. The top corners land at y
    // 20.5 and 19.5 (z -20.5 and -19.5) at height 1 - 0.25, and the bottom corners at 18.5 and
    // 21.5 at height 1 - 1.
    const std::string text = out.str();
    // Across the track now points north: u = (0, 1).
    EXPECT_NE(text.find("      10.0000 0.7500 -20.5000 10.0000 0.7500 -19.5000 "
                        "10.0000 0.0000 -18.5000 10.0000 0.0000 -21.5000\n"),
              std::string::npos)
        << text;
    // An angle of 90 gives a rotation of -90 degrees, printed as -1.5708 radians, and the plan
    // point (10, 20, 1) becomes the VRML translation (10, 1, -20).
    EXPECT_NE(text.find("\ntranslation 10.0000 1.0000 -20.0000\n rotation 0 1 0 -1.5708\n"),
              std::string::npos)
        << text;
}
