/*
 * Checks how chained track items (CORNU and BEZIER records) load from layout text: the order of
 * their pieces, heights spread along the chain, the merged footprint, the properties dialog rows,
 * the VRML output, and the reports left by bad or degenerate records. Each test writes its layout
 * through Opened, which puts one layer line first and opens the file in a fresh document. The item
 * is then fetched by number and examined. Host and recordBox catch what would otherwise reach the
 * user: the described dialog and the message boxes sent through the GL message sink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_layout.h"
#include "base/describe.h"
#include "doc/document.h"
#include "mesh/gl_messages.h"
#include "track/bezier.h"
#include "track/curved_track.h"
#include "track/straight_track.h"

namespace {

const char* const kLayer = "LAYERS 0 1 0 0 8421504 0 0 0 0 Main\n";

struct Opened {
    // Members are built in declaration order, file before doc, so the text is already on disk when
    // the body opens it by path.
    explicit Opened(const std::string& text) : file(kLayer + text)
    {
        EXPECT_TRUE(doc.onOpenDocument(file.path()));
    }
    // Null when the item is not a Cornu; a Bezier passes, as the Bezier test shows by casting the
    // result on to Bezier.
    Cornu* cornu(int number) { return dynamic_cast<Cornu*>(doc.tables.item(number)); }
    // Indexes the document's end point table with at(), so an index past its end throws instead of
    // reading stray memory.
    const EndPoint& end(int number) const
    {
        return doc.tables.endPoints.at(static_cast<std::size_t>(number));
    }
    TempLayout file;
    CRavloViewerDoc doc{""};
};

// Keeps a copy of the dialog instead of showing it, and answers true as if the user pressed OK.
struct Host : DescribeHost {
    bool showModal(CDescribe& dialog) override
    {
        shown = dialog;
        return true;
    }
    CDescribe shown;
};

// The sink is a plain function pointer with no context, so boxes are gathered here; the test that
// reads them clears the vector first.
std::vector<std::string> boxes;
void recordBox(const char* text)
{
    boxes.push_back(text);
}

// Follows next from the head of segments, so the order is the order stored: newest piece first, as
// the first test shows.
std::vector<TurnOutItem*> pieces(const Cornu& c)
{
    std::vector<TurnOutItem*> out;
    for (TurnOutItem* p = c.segments; p; p = p->next)
        out.push_back(p);
    return out;
}

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    // Each search resumes one character after the last hit, so overlapping matches are counted
    // too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A straight piece of 2, then an arc of radius 10 (a quarter circle).
const std::string kTwoPieces = "CORNU 7 0 0 0 0 HO 1\n"
                               "S 1 1 -2 10 0 10\n"
                               "SX 1 2\n"
                               "S\n"
                               "C 1 1 10 0 0 0 90\n"
                               "E -2 10 90\n"
                               "E 10 0 180\n"
                               "END\n";

// The file lists the straight before the arc, yet the arc comes first, so each piece read goes to
// the head of the list. The SX line and the bare S line leave no load message: they are passed
// over. The length is 2 + 10·π/2 ≈ 17.71, and lengthBetween(0, 0) gives that whole chain.
TEST(Cornu, ReadsPiecesNewestFirstAndSkipsOtherLines)
{
    Opened o(kTwoPieces);
    Cornu* c = o.cornu(7);
    ASSERT_NE(c, nullptr);
    const auto list = pieces(*c);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(dynamic_cast<CurvedTrack*>(list[0]), nullptr);
    EXPECT_NE(dynamic_cast<StraightTrack*>(list[1]), nullptr);
    EXPECT_EQ(c->pieceCount(), 2);
    const double arc = 10 * M_PI / 2;
    EXPECT_NEAR(c->length, 2 + arc, 1e-6);
    EXPECT_NEAR(c->lengthBetween(0, 0), 2 + arc, 1e-6);
    EXPECT_EQ(c->ends.size(), 2u);
    EXPECT_TRUE(o.doc.tables.loadMessages.empty());
}

TEST(Cornu, PropertiesRowsAndPositions)
{
    Opened o(kTwoPieces);
    Host host;
    o.cornu(7)->describe(false, host);
    EXPECT_EQ(host.shown.title, "T7 Cornu");
    struct Row {
        const char* label;
        int top;
    };
    const std::vector<Row> expected = {{"Pt 1:", 0},  {"Pt 2:", 30},     {"Length", 60},
                                       {"Grade", 90}, {"Segments", 120}, {"Curve L:", 150},
                                       {"p1:", 175},  {"p2:", 200},      {"Straight L:", 235},
                                       {"p1:", 260},  {"p2:", 285},      {"Layer", 320}};
    ASSERT_EQ(host.shown.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.shown.rows[i].label, expected[i].label);
        EXPECT_EQ(host.shown.rows[i].top, expected[i].top) << expected[i].label;
    }
    EXPECT_EQ(host.shown.rows[4].value, "2");
    EXPECT_EQ(host.shown.rows[5].value, "15.71");
    EXPECT_EQ(host.shown.rows[6].value, "(0.00 , 10.00 , 0.00)");
    EXPECT_EQ(host.shown.rows[7].value, "(10.00 , 0.00 , 0.00)");
    EXPECT_EQ(host.shown.rows[8].value, "2.00");
    Host cm;
    o.cornu(7)->describe(true, cm);
    EXPECT_EQ(cm.shown.rows[8].value, "5.08");
    EXPECT_EQ(cm.shown.rows[9].value, "(-5.08 , 25.40 , 0.00)");
}

// Pieces of 2, 3 and 5 along the x axis, listed out of order and one of them
// backwards; the chain climbs from 1 to 2.
const std::string kThreePieces = "CORNU 7 0 0 0 0 HO 1\n"
                                 "S 1 1 5 0 10 0\n"
                                 "S 1 1 0 0 2 0\n"
                                 "S 1 1 5 0 2 0\n"
                                 "E 0 0 90 9 0 0 1\n"
                                 "E 10 0 270 9 0 0 2\n"
                                 "END\n";

// The pieces of 3, 2 and 5 sum to 10 with a rise of 1, so the height is 1 + distance/10 measured
// from (0, 0). That gives 1.2 at x 2 and 1.5 at x 5. The grade is 1/10, or 10 percent, on every
// piece, including the one listed backwards.
TEST(Cornu, HeightsClimbEvenlyAlongTheChain)
{
    Opened o(kThreePieces);
    const auto list = pieces(*o.cornu(7));
    ASSERT_EQ(list.size(), 3u);
    // list order: (5,0)->(2,0), (0,0)->(2,0), (5,0)->(10,0)
    EXPECT_NEAR(list[1]->start.z, 1.0, 1e-12);
    EXPECT_NEAR(list[1]->end.z, 1.2, 1e-12);
    EXPECT_NEAR(list[0]->end.z, 1.2, 1e-12);
    EXPECT_NEAR(list[0]->start.z, 1.5, 1e-12);
    EXPECT_NEAR(list[2]->start.z, 1.5, 1e-12);
    EXPECT_NEAR(list[2]->end.z, 2.0, 1e-12);
    for (TurnOutItem* p : list)
        EXPECT_NEAR(p->grade, 10.0, 1e-9);
}

// Footprint coordinates are integers in thousandths: x from 0 to 10 maps to 0 to 10000, and the
// widest y is the half-width 29/25.4 times 1000, about 1141.
TEST(Cornu, MergedFootprintIsOnePolygonOverTheWholeChain)
{
    Opened o(kThreePieces);
    const ZPaths& f = o.cornu(7)->outline.footprint;
    ASSERT_EQ(f.size(), 1u);
    std::int64_t minX = 1 << 30, maxX = -(1 << 30), maxY = 0;
    for (const ZPoint& p : f[0])
        minX = std::min(minX, p.X), maxX = std::max(maxX, p.X), maxY = std::max(maxY, p.Y);
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 10000);
    EXPECT_EQ(maxY, static_cast<std::int64_t>(29.0 / 25.4 * 1000));
}

TEST(Cornu, BezierSpreadsOverTheLongerLength)
{
    Opened o("BEZIER 7 0 0 0 0 HO 1\nS 1 1 0 0 4 0\nS 1 1 4 0 10 0\nE 0 0 90 9 0 0 0\n"
             "E 10 0 270 9 0 0 10.001\nEND\n");
    Cornu* b = o.cornu(7);
    ASSERT_NE(dynamic_cast<Bezier*>(b), nullptr);
    EXPECT_NEAR(b->length, 10.001, 1e-9);
    EXPECT_NEAR(b->lengthBetween(0, 1), 10.0, 1e-9);
    const auto list = pieces(*b);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list[0]->end.z, 10.0, 1e-5);
    Host host;
    b->describe(false, host);
    EXPECT_EQ(host.shown.title, "T7 Bezier");
    EXPECT_EQ(host.shown.rows[2].label, "Length");
    EXPECT_EQ(host.shown.rows[2].value, "10.00");
    std::ostringstream out;
    b->writeVrml(out, o.doc.outlineVertices);
    EXPECT_NE(out.str().find("Transform { # (T7) Cornu\n children [\n"), std::string::npos);
}

// With three ends the dialog leaves out Length and Grade and lists a Pt row for each end.
TEST(Cornu, ThreeEndsShowNoLengthOrGrade)
{
    Opened o("CORNU 7 0 0 0 0 HO 1\nS 1 1 0 0 4 0\nE 0 0 90\nE 4 0 270\nE 8 0 270\nEND\n");
    Cornu* c = o.cornu(7);
    Host host;
    c->describe(false, host);
    std::vector<std::string> labels;
    for (const DescribeRow& r : host.shown.rows)
        labels.push_back(r.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Pt 1:", "Pt 2:", "Pt 3:", "Segments",
                                                "Straight L:", "p1:", "p2:", "Layer"}));
    // initDraw leaves the mean of all ends; centre() takes the first two.
    EXPECT_EQ(c->centrePoint, (Point3{4, 0, 0}));
    EXPECT_EQ(c->centre(), (Point3{2, 0, 0}));
}

// Both ends link to item 9, yet they stay two separate end records, each keeping its own position.
TEST(Cornu, TwoEndsJoinedToOneItemStayTwoEnds)
{
    Opened o("CORNU 7 0 0 0 0 HO 1\nS 1 1 0 0 4 0\nT 9 0 0 90\nT 9 4 0 270\nEND\n");
    Cornu* c = o.cornu(7);
    ASSERT_EQ(c->ends.size(), 2u);
    EXPECT_NE(c->ends[0], c->ends[1]);
    EXPECT_EQ(o.end(c->ends[0]).position, (Point3{0, 0, 0}));
    EXPECT_EQ(o.end(c->ends[1]).position, (Point3{4, 0, 0}));
}

// With HO 0 the chain is hidden: four rail shapes and a single HIDDEN tunnel, written after the
// first piece's rails and before the second's. The node then closes with the nine-character "} #
// (T7)\n".
TEST(Cornu, HiddenChainWritesOneTunnelAfterTheFirstPiecesRails)
{
    Opened o("CORNU 7 0 0 0 0 HO 0\nS 1 1 0 0 2 0\nS 1 1 2 0 4 0\nS 1 1 4 0 6 0\nS 1 1 6 0 8 0\n"
             "E 0 0 90\nE 8 0 270\nEND\n");
    std::ostringstream out;
    o.cornu(7)->writeVrml(out, o.doc.outlineVertices);
    const std::string s = out.str();
    EXPECT_EQ(count(s, "appearance USE HIDDEN"), 1);
    EXPECT_EQ(count(s, "appearance USE RAIL"), 4);
    const std::size_t hidden = s.find("appearance USE HIDDEN");
    EXPECT_LT(s.find("appearance USE RAIL"), hidden);
    EXPECT_GT(s.find("appearance USE RAIL", s.find("appearance USE RAIL") + 1), hidden);
    EXPECT_EQ(s.rfind("} # (T7)\n"), s.size() - 9);
}

// 0.0002 + 0.0002 = 0.0004, which is raised to the floor of 0.001 so that no route weighs nothing.
TEST(Cornu, TinyChainWeighsAtLeastOneThousandth)
{
    Opened o(
        "CORNU 7 0 0 0 0 HO 1\nS 1 1 0 0 0.0002 0\nS 1 1 0.0002 0 0.0004 0\nE 0 0 90\nE 0.0004 0 270\nEND\n");
    EXPECT_DOUBLE_EQ(o.cornu(7)->lengthBetween(0, 1), 0.001);
}

struct LevelCase {
    const char* body;
    double level;
    std::size_t pieces;
};

class CornuLevelChain : public ::testing::TestWithParam<LevelCase> {};

// Chains that cannot climb by length lie level, with finite heights.
TEST_P(CornuLevelChain, LiesLevel)
{
    Opened o(std::string("CORNU 7 0 0 0 0 HO 1\n") + GetParam().body + "END\n");
    Cornu* c = o.cornu(7);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(pieces(*c).size(), GetParam().pieces);
    for (TurnOutItem* p : pieces(*c)) {
        EXPECT_DOUBLE_EQ(p->start.z, GetParam().level);
        EXPECT_DOUBLE_EQ(p->end.z, GetParam().level);
    }
    // The Grade row sits at index 3 only when there are exactly two ends; the three-end test shows
    // it is missing otherwise.
    if (c->ends.size() == 2) {
        Host host;
        c->describe(false, host);
        EXPECT_EQ(host.shown.rows[3].label, "Grade");
        EXPECT_EQ(host.shown.rows[3].value, "0.00");
    }
}

// The first case has end heights 0 and 5 but no length, so it lies at 0 instead of dividing by
// zero. One end puts the chain at that end's height of 3, and no ends put it at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CornuLevelChain,
    ::testing::Values(LevelCase{"S 1 1 3 3 3 3\nS 1 1 3 3 3 3\nE 3 3 0 9 0 0 0\nE 3 3 180 9 0 0 5\n", 0.0,
                                2},                                           // no length
                      LevelCase{"S 1 1 0 0 4 0\nE 0 0 90 9 0 0 3\n", 3.0, 1}, // one end
                      LevelCase{"S 1 1 0 0 4 0\nS 1 1 4 0 8 0\n", 0.0, 2}));  // no end

// With no pieces the item's own box is sent, and std::count ignores any other boxes from the load.
// The length falls back to the floor of 0.001. The dialog shows Grade "0.00" and a segment count
// of "0" among six rows. The VRML is an empty Transform.
TEST(Cornu, WithoutPiecesShowsTheBoxAndBuildsNothing)
{
    boxes.clear();
    setGlMessageSink(recordBox);
    Opened o("CORNU 7 0 0 0 0 HO 1\nE 0 0 90\nE 4 0 270\nEND\n");
    setGlMessageSink(nullptr);
    // Only the item's own box counts here.
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "Cornu::initDraw(): should only have one track item\n"),
              1);
    Cornu* c = o.cornu(7);
    EXPECT_TRUE(c->outline.footprint.empty());
    EXPECT_DOUBLE_EQ(c->lengthBetween(c->ends[0], c->ends[1]), 0.001);
    Host host;
    c->describe(false, host);
    ASSERT_EQ(host.shown.rows.size(), 6u);
    EXPECT_EQ(host.shown.rows[3].label, "Grade");
    EXPECT_EQ(host.shown.rows[3].value, "0.00");
    EXPECT_EQ(host.shown.rows[4].value, "0");
    std::ostringstream out;
    c->writeVrml(out, o.doc.outlineVertices);
    EXPECT_EQ(out.str(),
              "\n#________________________________\nTransform { # (T7) Cornu\n children [\n ]\n} # (T7)\n");
}

// The word "ten" fails to parse, which leaves one load message. The straight after it is still
// read, giving one piece and both ends.
TEST(Cornu, BadPieceLineIsReportedAndReadingGoesOn)
{
    Opened o("CORNU 7 0 0 0 0 HO 1\nC 1 1 ten 0 0 0 90\nS 1 1 0 0 4 0\nE 0 0 90\nE 4 0 270\nEND\n");
    Cornu* c = o.cornu(7);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pieceCount(), 1);
    EXPECT_EQ(c->ends.size(), 2u);
    EXPECT_EQ(o.doc.tables.loadMessages.size(), 1u);
}

// A coordinate of 3e38 lies beyond the integer clipping range. rfind(prefix, 0) == 0 tests whether
// a message starts with the prefix, and exactly one such message is expected for item 8.
TEST(Cornu, CoordinatesBeyondTheClippingRangeGiveOneMessage)
{
    Opened o("CORNU 8 0 0 0 0 HO 0\nS 1 1 0 0 3e38 0\nC 1 1 5 0 0 0 90\nE 0 0 90\nE 3e38 0 90\nEND\n");
    ASSERT_NE(o.cornu(8), nullptr);
    int merged = 0;
    for (const std::wstring& m : o.doc.tables.loadMessages)
        merged += narrowText(m).rfind("Item 8: track outline not merged (", 0) == 0 ? 1 : 0;
    EXPECT_EQ(merged, 1);
}

} // namespace
