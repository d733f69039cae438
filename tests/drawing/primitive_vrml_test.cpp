/*
 * Checks the VRML text that each primitive and container writes: its layout, number format,
 * appearance sharing and height offsets. A point (x, y, z) comes out as VRML (x, z, -y), under a
 * translation that carries the height. A primitive's writeVrml takes the stream, a height and a
 * flag: false writes a full "appearance DEF C<colour>", and true writes "USE C<colour>".
 * Containers write DEF the first time a colour appears and USE after that, leave their colours in
 * tables.vrmlColours, and wrap the primitives in a frame of their own.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <iomanip>
#include <memory>
#include <sstream>

#include "base/layout_tables.h"
#include "drawing/bench_work3.h"
#include "drawing/circle3.h"
#include "drawing/curved_line3.h"
#include "drawing/draw.h"
#include "drawing/line3.h"
#include "drawing/poly_line3.h"
#include "drawing/structure.h"
#include "drawing/text3.h"
#include "drawing_test_support.h"

namespace {

// Builds an owned polygon from a header line and adds its point lines in order.
std::unique_ptr<PolyLine3> polygon(const char* header, std::initializer_list<const char*> points)
{
    auto p = std::make_unique<PolyLine3>(header);
    for (const char* line : points)
        p->addPoint(line);
    return p;
}

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

TEST(PrimitiveVrml, ThinLineInDefaultNotation)
{
    QuietGl quiet;
    Line3 l("L 255 0 1.5 0 0 12.345678 2 0");
    l.buildGeometry();
    std::ostringstream out;
    l.writeVrml(out, 0.5, false);
    // Colour 255 becomes emissive and diffuse blue 255/256 = 0.996094. The point (1.5, 0, 0)
    // prints as "1.5 0 0" and (12.345678, 2, 0) as "12.35 0 -2", with four significant digits in
    // fields ten wide. The height 0.5 goes into the translation.
    const std::string expected =
        "  Transform { # Line -- L 255 0 1.5 0 0 12.345678 2 0\n"
        "   translation 0 0.5 0\n   children [\n"
        "    Shape{\n"
        "     appearance DEF C255 Appearance{\n      material Material{\n"
        "       emissiveColor 0 0 0.996094\n"
        "       diffuseColor 0 0 0.996094\n"
        "       shininess 0.0\n      }\n     }\n"
        "     geometry IndexedLineSet{\n      coord Coordinate {\n       point [\n"
        "              1.5         0         0\n"
        "            12.35         0        -2\n"
        "       ]\n      }\n      coordIndex [\n       0 1 -1\n      ]\n     }\n    }\n   ]\n  }\n";
    EXPECT_EQ(out.str(), expected);
}

TEST(PrimitiveVrml, CoordinatesInFixedNotation)
{
    QuietGl quiet;
    Line3 l("L 1 0 1.5 0 0 12.345678 2 0");
    l.buildGeometry();
    std::ostringstream out;
    // Fixed notation set by the caller carries into the coordinates, giving four decimals
    // (12.3457) in the same field width.
    out << std::fixed;
    l.writeVrml(out, 0.5, true);
    const auto lines = linesOf(out.str());
    ASSERT_GE(lines.size(), 10u);
    // Passing true writes USE for the colour instead of a full appearance.
    EXPECT_EQ(lines[4], "     appearance USE C1");
    EXPECT_EQ(lines[8], "           1.5000    0.0000    0.0000");
    EXPECT_EQ(lines[9], "          12.3457    0.0000   -2.0000");
}

TEST(PrimitiveVrml, OutlinePolygonClosesItsLine)
{
    auto p = polygon("Y 65280 0 3", {"0 0 0", "1 0 0", "1 1 0"});
    std::ostringstream out;
    p->writeVrml(out, 0, false);
    const std::string text = out.str();
    // Index 0 repeats after the last point, which closes the outline.
    EXPECT_NE(text.find("\n        0 1 2  0 -1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("     geometry IndexedLineSet{\n"), std::string::npos);
    // Half-bright emissive colour: 255 / 512.
    EXPECT_NE(text.find("       emissiveColor 0 0.498047 0\n       diffuseColor 0 0.996094 0\n"
                        "       transparency 0.0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("      ]\n     }\n    }\n  ]\n  }\n"), std::string::npos);
}

TEST(PrimitiveVrml, FilledPolygonWithBaseWritesWalls)
{
    // Four points at height 1, with a base at height -2.
    auto p = polygon("F 0 0 4", {"0 0 1", "1 0 1", "1 1 1", "0 1 1"});
    p->hasBase = true;
    p->baseHeight = -2;
    std::ostringstream out;
    p->writeVrml(out, 0, true);
    const auto lines = linesOf(out.str());
    // 8 coordinate lines: four top points and the same four at the base height.
    auto pointStart = std::find(lines.begin(), lines.end(), "       point [");
    ASSERT_NE(pointStart, lines.end());
    // The first top point (0, 0, 1) is VRML (0, 1, 0). Its base copies follow as indices 4 to 7,
    // so point 4 is (0, -2, 0) and point 7, the base copy of (0, 1), is (0, -2, -1).
    EXPECT_EQ(*(pointStart + 1), "                0         1         0");
    EXPECT_EQ(*(pointStart + 5), "                0        -2         0");
    EXPECT_EQ(*(pointStart + 8), "                0        -2        -1");
    EXPECT_EQ(*(pointStart + 9), "       ]");
    auto index = std::find(lines.begin(), lines.end(), "      coordIndex [");
    ASSERT_NE(index, lines.end());
    // The top face lists the four points. Each wall joins point i, point i + 1 and their base
    // copies i + 5 and i + 4, wrapping round so the last wall is 3 0 4 7.
    EXPECT_EQ(*(index + 1), "        0 1 2 3 -1");
    EXPECT_EQ(*(index + 2), "        0 1 5 4 -1");
    EXPECT_EQ(*(index + 4), "        2 3 7 6 -1");
    EXPECT_EQ(*(index + 5), "        3 0 4 7 -1");
    EXPECT_EQ(*(index + 6), "      ]");
    EXPECT_EQ(lines[4], "     appearance USE C0");
    EXPECT_EQ(lines[5], "     geometry IndexedFaceSet{");
    EXPECT_EQ(lines[7], "      convex FALSE") << "a polygon can be concave";
}

TEST(PrimitiveVrml, PolygonWithoutPointsStillDefinesItsAppearance)
{
    // A polygon read with a point count of 0 and no points.
    PolyLine3 p("Y 7 0 0");
    std::ostringstream out;
    p.writeVrml(out, 0, false);
    const std::string text = out.str();
    EXPECT_NE(text.find("appearance DEF C7 Appearance{"), std::string::npos);
    // The index list holds only the -1 terminator.
    EXPECT_NE(text.find("coordIndex [\n        -1\n"), std::string::npos) << text;
}

// A text stands at its own position in the container: x east, y north
// becomes VRML (x, height, -y).
TEST(PrimitiveVrml, TextStandsAtItsPosition)
{
    Text3 z("Z 0 12.5 -4 0 0 72 Depot");
    std::ostringstream out;
    z.writeVrml(out, 2.0, false);
    // The height 2.0 is raised by 0.01, and y -4 becomes 4. Angle 0 gives a rotation of 0.
    EXPECT_NE(out.str().find("  translation 12.5 2.01 4\n   rotation 0 -1 0 0\n"), std::string::npos)
        << out.str();
}

TEST(PrimitiveVrml, TextEscapesQuotesAndBackslashes)
{
    // The record doubles its quotes. The VRML string instead escapes each quote and backslash with
    // a backslash.
    Text3 z("Z 0 0 0 90 0 36 \"say \"\"hi\"\" \\ now\"");
    std::ostringstream out;
    z.writeVrml(out, 1.0, false);
    const std::string text = out.str();
    EXPECT_NE(text.find("        string [\"say \\\"hi\\\" \\\\ now\"]\n"), std::string::npos) << text;
    // 90 degrees becomes 1.5708 radians about the negative y axis. A second rotation of the same
    // amount about -x follows inside.
    EXPECT_NE(text.find("  translation 0 1.01 0\n   rotation 0 -1 0 1.5708\n"), std::string::npos) << text;
    EXPECT_NE(text.find("     rotation -1 0 0 1.5708\n"), std::string::npos);
    EXPECT_NE(text.find("       appearance DEF C0 Appearance{\n        material Material{\n"
                        "         emissiveColor 0 0 0\n         diffuseColor  0 0 0\n"),
              std::string::npos);
    // Font size 36 gives size 0.5 here.
    EXPECT_NE(text.find("fontStyle FontStyle {style \"BOLD\" size 0.5}\n"), std::string::npos);
}

TEST(PrimitiveVrml, FilledCircleTwoTurnsOfDoubledPoints)
{
    // Red, width 0 and radius 2 at centre (3, 4). With height 0.25 the translation is (3, 0.25,
    // -4).
    Circle3 g("G 16711680 0 2 3 4");
    std::ostringstream out;
    g.writeVrml(out, 0.25, false);
    const auto lines = linesOf(out.str());
    EXPECT_EQ(lines[1], "   translation 3 0.25 -4");
    EXPECT_EQ(lines[2], " children [");
    auto start = std::find(lines.begin(), lines.end(), "       point [");
    ASSERT_NE(start, lines.end());
    auto end = std::find(start, lines.end(), "       ]");
    // There are 180 point lines, written in equal pairs: 90 distinct points 8 degrees apart, which
    // makes two full turns.
    EXPECT_EQ(end - start - 1, 180);
    EXPECT_EQ(*(start + 1), *(start + 2));
    // The first turn of 8 degrees: (2 cos 8, 2 sin 8).
    EXPECT_EQ(*(start + 1), "            1.981         0   -0.2783");
    std::string indices;
    for (int k = 1; k <= 89; ++k)
        indices += std::to_string(k) + " ";
    // The index line checked here lists 1 to 89.
    EXPECT_EQ(*(end + 3), indices + "      ]");
}

TEST(PrimitiveVrml, ContainerFrameSharesAppearances)
{
    LayoutTables tables;
    // The frame's height follows itemSerial: 4 gives 0.004 here, as 1234 gives 1.234 in the next
    // test.
    tables.layerNames[0] = "1 - Main";
    tables.itemSerial = 4;
    std::istringstream body(
        "L 5 0 0 0 0 1 0 0\nB 9 0 0 0 0 1 0 0 0\nL 9 0 0 0 0 1 0 0\nZ 5 0 0 0 0 12 T\nEND\n");
    LayoutStream in(body);
    // The constructor reads primitive lines from the stream until END.
    Structure s("STRUCTURE 7 0 x x x HO 1 1.5 2 x 90 \"Shed\"", tables, in);
    std::ostringstream out;
    s.writeVrml(out);
    const std::string text = out.str();
    // rfind at position 0 checks that the text starts with this header. The frame is placed at
    // (1.5, 2) and turned by 90 degrees, 1.5708 radians.
    EXPECT_EQ(text.rfind("\n#________________________________\nTransform { # (T7) Structure Shed\n"
                         " translation 1.5000 0.004 -2.0000\n rotation 0 -1 0 1.5708\n children [\n",
                         0),
              0u)
        << text;
    // The text (newest) defines C5, the line of colour 5 uses it; benchwork
    // writes nothing, so the line of colour 9 defines C9 itself.
    EXPECT_NE(text.find("appearance DEF C5"), std::string::npos);
    EXPECT_NE(text.find("appearance USE C5"), std::string::npos);
    EXPECT_NE(text.find("appearance DEF C9"), std::string::npos);
    EXPECT_EQ(text.find("appearance USE C9"), std::string::npos);
    // The text, written first, stands at the frame height 0.004 plus its own 0.01 rise.
    EXPECT_NE(text.find("  translation 0.0000 0.014 0.0000\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("   ]\n  }\n ]\n} # (T7)\n"));
    // Both colours written are left in the shared set.
    EXPECT_EQ(tables.vrmlColours, (std::set<int>{5, 9}));
}

// Primitives lie 0.00005 apart. Whatever format the stream was left in by
// what came before (track writes fixed notation with four decimals, or the
// default notation), their heights stay apart and their coordinates come out
// the same; the caller's format comes back afterwards.
TEST(PrimitiveVrml, HeightsStayApartWhateverCameBefore)
{
    LayoutTables tables;
    tables.itemSerial = 1234;
    std::istringstream body("L 5 0 0 0 0 1 0 0\nL 5 0 0 0 0 1 0 0\nL 5 0 0 0 0 1 0 0\nEND\n");
    LayoutStream in(body);
    Structure s("STRUCTURE 7 0 x x x HO 1 0 0 x 0 \"Shed\"", tables, in);
    std::string texts[2];
    for (int fixed = 0; fixed < 2; ++fixed) {
        // Clearing the set makes both passes write the same DEF and USE lines, so their texts can
        // be compared.
        tables.vrmlColours.clear();
        std::ostringstream out;
        if (fixed)
            out << std::fixed << std::setprecision(4);
        else
            out << std::setprecision(3);
        s.writeVrml(out);
        texts[fixed] = out.str();
        out.str("");
        out << 0.123456;
        // Writing 0.123456 after the structure shows that the caller's precision and notation were
        // restored.
        EXPECT_EQ(out.str(), fixed ? "0.1235" : "0.123");
    }
    EXPECT_EQ(texts[0], texts[1]);
    const std::string& text = texts[1];
    // The three lines of serial 1234 stand at heights 1.234, 1.23405 and 1.2341, 0.00005 apart.
    EXPECT_NE(text.find(" translation 0.0000 1.234 0.0000\n"), std::string::npos) << text;
    for (const char* h : {"1.234", "1.23405", "1.2341"})
        EXPECT_NE(text.find(std::string("   translation 0 ") + h + " 0\n"), std::string::npos) << h << text;
    // Inside the structure, coordinates use fixed notation with four decimals whatever the caller
    // set.
    EXPECT_NE(text.find("           1.0000    0.0000    0.0000\n"), std::string::npos) << text;
}

TEST(PrimitiveVrml, EmptyDrawingWritesNothing)
{
    LayoutTables tables;
    std::istringstream body("END\n");
    LayoutStream in(body);
    // A drawing with no primitives.
    Draw d("DRAW 1 0 x x x 0 0 x 0", tables, in);
    std::ostringstream out;
    d.writeVrml(out);
    EXPECT_TRUE(out.str().empty());

    std::istringstream body2("G 3 0 1 0 0\nEND\n");
    LayoutStream in2(body2);
    Draw e("DRAW 2 0 x x x 0 0 x 0", tables, in2);
    e.writeVrml(out);
    // One circle is enough for the drawing to write its frame, with an empty name after DRAW.
    EXPECT_NE(out.str().find("Transform { # (T2) DRAW \n"), std::string::npos);
}

TEST(PrimitiveVrml, ThickLinesWriteTheirBandAsABareShape)
{
    QuietGl quiet;
    Line3 l("Q 16711680 0.5 0 0 0 4 0 0");
    CurvedLine3 a("A 16711680 0.5 10 0 0 0 0 90");
    l.buildGeometry();
    a.buildGeometry();
    std::ostringstream out;
    l.writeVrml(out, 0.3, false);
    const std::string line = out.str();
    // A thick line writes a Shape with its own appearance and an IndexedFaceSet, and no Transform
    // around it.
    EXPECT_EQ(line.rfind("  Shape{\n     appearance DEF C16711680 Appearance{", 0), 0u) << line;
    EXPECT_EQ(line.find("Transform"), std::string::npos);
    EXPECT_NE(line.find("IndexedFaceSet"), std::string::npos);
    std::ostringstream arc;
    a.writeVrml(arc, 0.3, true);
    // The arc has the same colour and is passed true, so it reuses the appearance with USE.
    EXPECT_EQ(arc.str().rfind("  Shape{\n     appearance USE C16711680\n", 0), 0u) << arc.str();
    EXPECT_EQ(arc.str().find("Transform"), std::string::npos);
}

TEST(PrimitiveVrml, ThinArcFourPointsToALine)
{
    QuietGl quiet;
    // 10 degrees at one segment per two degrees.
    CurvedLine3 a("A 0 0 1 0 0 0 0 10"); // 5 segments, 6 points
    a.buildGeometry();
    std::ostringstream out;
    a.writeVrml(out, 0, false);
    const auto lines = linesOf(out.str());
    auto start = std::find(lines.begin(), lines.end(), "       point [");
    ASSERT_NE(start, lines.end());
    // Four points on the first line, two on the second, each "  " and three fields.
    EXPECT_EQ((start + 1)->size(), 5u + 4 * 31);
    EXPECT_EQ((start + 2)->size(), 5u + 2 * 31);
    // The first point, bearing 0 on radius 1, is (0, 1) and prints as (0, 0, -1). The second, 2
    // degrees on, prints as (0.0349, 0, -0.9994).
    EXPECT_EQ((start + 1)->substr(0, 67), "       "
                                          "        0         0        -1"
                                          "     0.0349         0   -0.9994");
    EXPECT_EQ(*(start + 3), "       ]");
    // One index run covers all six points.
    EXPECT_EQ(*(start + 6), "        0 1 2 3 4 5 -1");
    EXPECT_NE(out.str().find("       transparency 0.0\n"), std::string::npos);
}

TEST(PrimitiveVrml, BenchworkWritesNothing)
{
    // A benchwork piece writes no VRML at all, even with a width and length.
    BenchWork3 b("B 1 1 0 0 0 4 0 0 0");
    std::ostringstream out;
    b.writeVrml(out, 0, false);
    EXPECT_TRUE(out.str().empty());
}

} // namespace
