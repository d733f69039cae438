/*
 * Loads small inline layouts that hold STRAIGHT records through LoadedLayout, which runs the full
 * document open, and checks the Straight item that results. The checks cover the item's single
 * segment (length, centre, normals, grade), the rail and embankment arrays, the outline polygons,
 * the load messages, the describe dialog rows and the VRML text. straightRecord builds each
 * record. recordGlMessage collects text sent to the GL message sink, which only one test installs.
 * Each test owns its own LoadedLayout, so the only state shared between tests is glMessages, which
 * that test clears before use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "mesh/gl_messages.h"
#include "mesh/rail_mesh.h"
#include "track/straight.h"
#include "track/straight_track.h"
#include "track_fixture.h"

namespace {

// Builds one STRAIGHT record: a header line carrying the item number and the visible flag, then
// the given E lines, then END. An empty endLines gives a record with no ends at all.
std::string straightRecord(int number, const std::string& endLines, int visible = 1)
{
    return "STRAIGHT " + std::to_string(number) + " 0 0 0 0 HO " + std::to_string(visible) + "\n" + endLines +
           "END\n";
}

// Shared across tests; it is filled only while recordGlMessage is installed as the sink.
std::vector<std::string> glMessages;
void recordGlMessage(const char* text)
{
    glMessages.emplace_back(text);
}

} // namespace

// Ends (0,0) and (3,4) make a 3-4-5 triangle, so the length is 5 and the centre is (1.5, 2, 0).
// The unit direction (0.6, 0.8) turned a quarter turn to the left gives the normal (-0.8, 0.6). A
// straight has one normal, so the end normal equals the start normal.
TEST(StraightTest, ThreeFourFiveTrackHasLengthCentreAndNormals)
{
    LoadedLayout l(std::string(kLayer0) + straightRecord(1, "E 0 0 0 9 0 0 0\nE 3 4 0 9 0 0 0\n"));
    Straight* s = l.item<Straight>(1);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->segment(), nullptr);
    EXPECT_EQ(s->segment()->next, nullptr);
    EXPECT_DOUBLE_EQ(s->length, 5.0);
    EXPECT_DOUBLE_EQ(s->segment()->length, 5.0);
    const Point3 c = s->centre();
    EXPECT_DOUBLE_EQ(c.x, 1.5);
    EXPECT_DOUBLE_EQ(c.y, 2.0);
    EXPECT_DOUBLE_EQ(c.z, 0.0);
    EXPECT_NEAR(s->segment()->startNormal.x, -0.8, 1e-12);
    EXPECT_NEAR(s->segment()->startNormal.y, 0.6, 1e-12);
    EXPECT_EQ(s->segment()->endNormal.x, s->segment()->startNormal.x);
    EXPECT_DOUBLE_EQ(s->lengthBetween(s->ends[0], s->ends[1]), 5.0);
    EXPECT_TRUE(l.messages().empty());
}

// The end heights are 1 and 2 over a run of 50, so the grade is 1/50, shown as 2%. The middle
// height is the mean of the two, 1.5, and the item's centre point takes that height too.
TEST(StraightTest, GradeComesFromEndHeights)
{
    LoadedLayout l(std::string(kLayer0) + straightRecord(2, "E 0 0 90 9 0 0 1\nE 50 0 90 9 0 0 2\n"));
    Straight* s = l.item<Straight>(2);
    ASSERT_NE(s->segment(), nullptr);
    EXPECT_DOUBLE_EQ(s->segment()->grade, 2.0);
    EXPECT_DOUBLE_EQ(s->segment()->middle.z, 1.5);
    EXPECT_DOUBLE_EQ(s->centrePoint.z, 1.5);
    EXPECT_EQ(gradeLabelText(s->segment()->grade), "2.00%");
}

// Two equal ends give zero length. The stored length is raised to 0.001 instead of 0, no rail or
// embankment arrays are built, no outline is built, and exactly one load message names the item.
TEST(StraightTest, ZeroLengthTrackIsReportedAndBuildsNoArrays)
{
    LoadedLayout l(std::string(kLayer0) + straightRecord(7, "E 5 5 0\nE 5 5 0\n"));
    Straight* s = l.item<Straight>(7);
    ASSERT_NE(s->segment(), nullptr);
    EXPECT_DOUBLE_EQ(s->length, 0.001);
    EXPECT_TRUE(s->segment()->rails->arrays().railVertices.empty());
    EXPECT_TRUE(s->segment()->rails->arrays().embankmentVertices.empty());
    EXPECT_TRUE(s->outline.footprint.empty());
    ASSERT_EQ(l.messages().size(), 1u);
    EXPECT_EQ(l.messages()[0], "Item 7: Zero length track found ");
}

// Expects 24 rail vertices and 8 embankment vertices, each stored as three coordinates, plus
// separate index lists for each of three detail levels.
TEST(StraightTest, MeshesOfOneStraightSegment)
{
    LoadedLayout l(std::string(kLayer0) + straightRecord(3, "E 0 0 90 9 0 0 1\nE 10 0 90 9 0 0 1\n"));
    Straight* s = l.item<Straight>(3);
    const RailMesh::Arrays r = s->segment()->rails->arrays();
    EXPECT_EQ(r.railVertices.size(), 24u * 3);
    EXPECT_EQ(r.embankmentVertices.size(), 8u * 3);
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(r.railIndices[level].size(), 36u);
        EXPECT_EQ(r.embankmentIndices[level].size(), 12u);
    }
    // Start section at (0, 0, 1), normal (0, 1, 0): the first rail vertex is the
    // outer foot of the rail on the left, g/2 + w out and r below the rail top.
    const double g = 16.5 / 25.4, w = 0.9 / 25.4, rh = 2.0 / 25.4;
    // The x coordinate is 0 because the start section lies on the y axis at x = 0. The constants
    // are millimetre sizes divided by 25.4 to give inches.
    EXPECT_NEAR(r.railVertices[0], 0.0, 1e-12);
    EXPECT_NEAR(r.railVertices[1], -(g / 2 + w), 1e-9);
    EXPECT_NEAR(r.railVertices[2], 1.0 - rh, 1e-9);

    // The item outline: the tunnel roof is the band at half the tunnel width,
    // four corners; the clearance is the narrower band united with the two
    // end discs.
    ASSERT_EQ(s->outline.footprint.size(), 1u);
    EXPECT_EQ(s->outline.footprint[0].size(), 4u);
    ASSERT_EQ(s->outline.embankmentTop.size(), 1u);
    EXPECT_EQ(s->outline.embankmentTop[0].size(), 4u);
    EXPECT_EQ(s->outline.embankmentBottom[0].size(), 4u);
    ASSERT_FALSE(s->outline.clearance.empty());
    const double W = 29.0 / 25.4;
    // The Z field of an outline point holds an index into the document's outlineVertices, not a
    // height; the vertex itself carries the position and dz.
    const OutlineVertex& roof = l.doc.outlineVertices[static_cast<std::size_t>(s->outline.footprint[0][0].Z)];
    EXPECT_NEAR(roof.x, 0.0, 1e-12);
    EXPECT_NEAR(roof.y, W, 1e-12);
    // The roof lies 72 mm above the rail height of 1, and its dz of -1 is the value the outline
    // stores for it.
    EXPECT_NEAR(roof.z, 1.0 + 72.0 / 25.4, 1e-9);
    EXPECT_EQ(roof.dz, -1.0);
}

// Item 4 has one end and item 5 has none. Both keep a null segment list, lengthBetween still
// returns the 0.001 floor even for an end number that does not exist, and writeVrml emits an empty
// Transform that carries only the item tag.
TEST(StraightTest, FewerThanTwoEndsBuildsNothingAndSaysSo)
{
    LoadedLayout l(std::string(kLayer0) + straightRecord(4, "E 1 1 0\n") + straightRecord(5, ""));
    for (int n : {4, 5}) {
        Straight* s = l.item<Straight>(n);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->segments, nullptr);
        EXPECT_DOUBLE_EQ(s->lengthBetween(0, 99), 0.001);
        std::ostringstream out;
        s->writeVrml(out, l.doc.outlineVertices);
        EXPECT_EQ(out.str(), "\n#________________________________\nTransform { #Straight (T" +
                                 std::to_string(n) + ")\n children [\n ]\n} # (T" + std::to_string(n) +
                                 ")\n");
    }
    // The messages are expected in the order item 5, then item 4, which is the reverse of the
    // order in the file.
    EXPECT_EQ(l.messages(), (std::vector<std::string>{"Item 5: Track needs two endpoints ",
                                                      "Item 4: Track needs two endpoints "}));
}

// initDraw has already run once during the load. A second call must only send a message to the GL
// sink and leave the segment list and the outline vertex count unchanged.
TEST(StraightTest, SecondInitDrawShowsMessageBoxAndChangesNothing)
{
    LoadedLayout l(std::string(kLayer0) + straightRecord(12, "E 0 0 0\nE 3 4 0\n"));
    Straight* s = l.item<Straight>(12);
    TurnOutItem* before = s->segments;
    const std::size_t vertices = l.doc.outlineVertices.size();
    glMessages.clear();
    setGlMessageSink(recordGlMessage);
    s->initDraw(l.doc.outlineVertices);
    // Removes the sink again so later tests do not push text into the shared glMessages.
    setGlMessageSink(nullptr);
    EXPECT_EQ(s->segments, before);
    EXPECT_EQ(before->next, nullptr);
    EXPECT_EQ(l.doc.outlineVertices.size(), vertices);
    EXPECT_EQ(glMessages,
              (std::vector<std::string>{"Straight::initDraw(): item T12 should only have one track item\n"}));
}

// A negative item number is kept in the title as T-3. With centimetres on, the 50 inch run becomes
// 127.00 and the end height 2 becomes 5.08. The grade is a ratio, so it reads 2.00 in both units.
TEST(StraightTest, DescribeShowsPointsLengthGradeAndLayer)
{
    LoadedLayout l(std::string(kLayer0) + straightRecord(-3, "E 0 0 90 9 0 0 1\nE 50 0 90 9 0 0 2\n"));
    Straight* s = l.item<Straight>(-3);
    RecordingHost host;
    s->describe(true, host);
    ASSERT_EQ(host.count, 1);
    EXPECT_EQ(host.shown.title, "T-3 Straight Track");
    EXPECT_TRUE(host.shown.centimetres);
    EXPECT_EQ(host.labels(), (std::vector<std::string>{"Pt 1:", "Pt 2:", "Length", "Grade", "Layer"}));
    EXPECT_EQ(host.shown.rows[0].top, 0);
    EXPECT_EQ(host.shown.rows[1].value, "(127.00 , 0.00 , 5.08)");
    EXPECT_EQ(host.row("Length")->value, "127.00");
    EXPECT_EQ(host.row("Length")->top, 60);
    EXPECT_EQ(host.row("Grade")->value, "2.00");
    EXPECT_EQ(host.row("Layer")->value, "1 - Main");
    EXPECT_EQ(host.row("Layer")->width, 300);

    // The same host is reused; shown is overwritten by the second call, so the rows now show
    // inches.
    s->describe(false, host);
    EXPECT_EQ(host.row("Length")->value, "50.00");
    EXPECT_EQ(host.row("Grade")->value, "2.00");
}

// Items 8 and 9 are the same track, one visible and one hidden. Only the hidden item's node uses
// the HIDDEN appearance; the visible item's text has no HIDDEN at all.
TEST(StraightTest, VrmlNodeHasOneDetailLevelAndHiddenShapeOnlyWhenHidden)
{
    const std::string ends = "E 0 0 90 9 0 0 1\nE 10 0 90 9 0 0 1\n";
    LoadedLayout l(std::string(kLayer0) + straightRecord(8, ends, 1) + straightRecord(9, ends, 0));
    std::ostringstream shown, hidden;
    l.item<Straight>(8)->writeVrml(shown, l.doc.outlineVertices);
    l.item<Straight>(9)->writeVrml(hidden, l.doc.outlineVertices);
    const std::string a = shown.str();
    // rfind with start position 0 tests whether the text begins with this header.
    EXPECT_EQ(a.rfind("\n#________________________________\nTransform { #Straight (T8)\n children [\n", 0),
              0u);
    // A fresh stream writes the centre (5, 0, 1) in its default format.
    EXPECT_NE(
        a.find("LOD { range [200]  center 5 1 -0 level [\n Group{children[  Shape {\n   appearance USE RAIL"),
        std::string::npos);
    EXPECT_NE(a.find(" ]\n} Shape{}\n]}\n"), std::string::npos);
    EXPECT_EQ(a.find("HIDDEN"), std::string::npos);
    EXPECT_NE(a.find("appearance USE TRACK_EMBANKMENT\n   geometry IndexedFaceSet{\n    solid FALSE"),
              std::string::npos);
    const std::string tail = " ]\n} # (T8)\n";
    EXPECT_EQ(a.substr(a.size() - tail.size()), tail);
    EXPECT_NE(hidden.str().find("appearance USE HIDDEN"), std::string::npos);
}

// An end at x = 1e30 stops the outline from being built. Both outline lists stay empty, and a load
// message starting with the given prefix reports it.
TEST(StraightTest, HugeCoordinatesKeepOutlineEmptyAndAddMessage)
{
    LoadedLayout l(std::string(kLayer0) + straightRecord(6, "E 0 0 0\nE 1e30 0 0\n"));
    Straight* s = l.item<Straight>(6);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->outline.footprint.empty());
    EXPECT_TRUE(s->outline.clearance.empty());
    bool reported = false;
    for (const std::string& m : l.messages())
        reported = reported || m.rfind("Item 6: track outline not built (", 0) == 0;
    EXPECT_TRUE(reported);
}
