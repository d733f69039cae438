/*
 * Tests the parsing of "T" and "E" end lines into EndPoint, the check that tells end lines from
 * other lines, and how a scale profile sets an end's cross-section. They also test the base track
 * item's header and body reading, through the smallest possible subclass. The load helper builds
 * tables with layer 0 named and profiles loaded, builds the item from a header line and a body
 * stream, then reads one more line. That last read shows where the body reader stopped.
 */
#include <gtest/gtest.h>
#include <sstream>

#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "track/track_obj.h"

namespace {

// The smallest track item: the common header and the base body reading.
class PlainTrack : public CTrackObj {
public:
    // The header is read first because the body reader needs it: each end is registered with the
    // header's number as owner and gets the header's scale profile (owner 4 and N gauge in
    // TrackBody).
    PlainTrack(const std::string& line, LayoutTables& t, LayoutStream& in) : CTrackObj(t)
    {
        readHeader(LineTokenizer(line).splitViews(" \t"));
        readBody(in, "PLAIN");
    }
};

// Returned from the heap as one bundle, so the tables the item was built against never move after
// construction.
struct Loaded {
    LayoutTables tables;
    std::unique_ptr<PlainTrack> item;
    std::string rest; // what the reader would see next
};

std::unique_ptr<Loaded> load(const std::string& header, const std::string& body)
{
    auto l = std::make_unique<Loaded>();
    l->tables.layerNames[0] = "1 - Main";
    // Loaded so the body reader can find the header's scale by name; the tests expect an N gauge
    // of 9 mm and an HO gauge of 16.5 mm.
    loadProfiles(l->tables.profiles, "");
    std::istringstream in(body);
    LayoutStream stream(in);
    l->item = std::make_unique<PlainTrack>(header, l->tables, stream);
    // The first line after the end marker lands here, so a test can check that the marker itself
    // was consumed.
    stream.readLine(l->rest);
    return l;
}

TEST(EndPoint, JoinedEndLine)
{
    // A joined end: the connection, x, y and angle; with no height option z stays 0.
    const EndPoint e("T 5 10.0 20.0 90.0");
    EXPECT_EQ(e.connection, 5);
    EXPECT_EQ(e.position, (Point3{10, 20, 0}));
    EXPECT_EQ(e.angle, 90.0f);
    EXPECT_FALSE(e.elevationDefined);
}

TEST(EndPoint, OpenEndLine)
{
    // An open end line has no connection field, so the connection is -1 and the three numbers are
    // x, y and angle.
    const EndPoint e("E 1.5 2.5 270");
    EXPECT_EQ(e.connection, -1);
    EXPECT_EQ(e.position, (Point3{1.5, 2.5, 0}));
    EXPECT_FALSE(e.elevationDefined);
    EXPECT_FALSE(e.elevationGiven);
}

TEST(EndPoint, HeightOptionKindNine)
{
    // Only option kind 9 takes the height, found two fields after the kind; kind 1 leaves z at 0.
    // The height passes through float: 1.8 reads as the double of 1.8f.
    const EndPoint given("T 3 1 2 90 9 0 0 4.25");
    EXPECT_EQ(given.position.z, 4.25);
    EXPECT_TRUE(given.elevationDefined);
    EXPECT_TRUE(given.elevationGiven);
    const EndPoint other("T 3 1 2 90 1 0 0 4.25");
    EXPECT_EQ(other.position.z, 0);
    EXPECT_FALSE(other.elevationDefined);
    const EndPoint single("E 0 0 0 9 0 0 1.8");
    EXPECT_EQ(single.position.z, static_cast<double>(1.8f));
}

TEST(EndPoint, ShortOrBrokenLinesThrow)
{
    // Too few fields, a non-numeric number, or a non-numeric option kind after the angle all
    // throw.
    for (const char* line : {"T", "T 5 1 2", "E 1 2", "T x 1 2 3", "E 1 y 3", "T4 5 1", "E 1 2 3 x"})
        EXPECT_THROW(EndPoint{line}, ParseError) << line;
}

// A height option cut short before its height keeps the end, without a
// height; the newer "T4" and "E4" lines read as "T" and "E".
TEST(EndPoint, CutShortHeightAndNewerLetters)
{
    struct Case {
        const char* line;
        int connection;
        double x, z;
        bool defined;
    };
    // Trailing fields after a height are ignored, and an option kind of 0 gives no height.
    const Case cases[] = {
        {"T 3 1 2 90 9", 3, 1, 0, false},
        {"T 3 1 2 90 9 0 0", 3, 1, 0, false},
        {"E 1 2 3 9", -1, 1, 0, false},
        {"T4 3 1 2 90 9 0 0 2.5", 3, 1, 2.5, true},
        {"E4 7 2 3 0 0 0 0 0 0", -1, 7, 0, false},
        {"T 3 1 2 90 9 0 0 4.25 7 8", 3, 1, 4.25, true},
    };
    for (const Case& c : cases) {
        const EndPoint e(c.line);
        EXPECT_EQ(e.connection, c.connection) << c.line;
        EXPECT_EQ(e.position.x, c.x) << c.line;
        EXPECT_EQ(e.position.z, c.z) << c.line;
        EXPECT_EQ(e.elevationDefined, c.defined) << c.line;
        EXPECT_EQ(e.elevationGiven, c.defined) << c.line;
    }
}

TEST(EndPoint, OnlyTAndEWithDigitsStartEndLines)
{
    // An end line starts with T or E, then optional digits, then whitespace or the line end; a
    // letter after the digits, as in "E4X", disqualifies it.
    for (const char* line : {"T 1 0 0 0", "E 0 0 0", "T4 1 0 0 0", "E4 0 0 0", "E12 0 0 0", "T", "E\t1 2 3"})
        EXPECT_TRUE(isEndLine(line)) << line;
    for (const char* line : {"ENDX", "END", "TEXT 1 2", "E4X 0 0 0", "Tx 1 0 0 0", "S 1 2", ""})
        EXPECT_FALSE(isEndLine(line)) << line;
}

TEST(EndPoint, ProfileFillsTheCrossSection)
{
    EndPoint e("E 0 0 0");
    // Widths are halved and every length is divided by 25.4 to turn millimetres into inches: top
    // width 20 gives 10 / 25.4.
    e.applyProfile(ScaleProfile("N", {9, 1.8, 0.8, 4, 20, 30, 32, 41}));
    EXPECT_DOUBLE_EQ(e.halfTopWidth, 10 / 25.4);
    EXPECT_DOUBLE_EQ(e.halfBottomWidth, 15 / 25.4);
    EXPECT_DOUBLE_EQ(e.embankmentHeight, 4 / 25.4);
    EXPECT_DOUBLE_EQ(e.railHeight, 1.8 / 25.4);
    EXPECT_DOUBLE_EQ(e.railWidth, 0.8 / 25.4);
    EXPECT_DOUBLE_EQ(e.gauge, 9 / 25.4);
}

TEST(TrackBody, TrimsRegistersAndStopsAtEnd)
{
    // Leading spaces and tabs are trimmed before an end's line text is stored. END stops the body,
    // so "NEXT" is left for the next reader.
    auto l = load("PLAIN 4 0 0 0 0 N 1", "  T 5 10.0 20.0 90.0\n\tE 1 2 3\nEND\nNEXT\n");
    ASSERT_EQ(l->item->ends.size(), 2u);
    const EndPoint& joined = l->tables.endPoints[l->item->ends[0]];
    EXPECT_EQ(joined.owner, 4);
    EXPECT_EQ(joined.other, 5);
    EXPECT_EQ(joined.line, "T 5 10.0 20.0 90.0");
    EXPECT_DOUBLE_EQ(joined.gauge, 9 / 25.4); // the item's scale profile was applied
    EXPECT_EQ(l->tables.endPoints[l->item->ends[1]].other, -1);
    EXPECT_EQ(l->rest, "NEXT");
    EXPECT_EQ(l->item->number, 4);
    EXPECT_EQ(l->item->scale, "N");
    EXPECT_EQ(l->item->visible, 1);
}

TEST(TrackBody, EndSegsEndsTheBodyButEndxDoesNot)
{
    // END$SEGS also ends the body; visible 0 comes from the header's last field.
    auto l = load("PLAIN 4 0 0 0 0 HO 0", "ENDX\nE 1 2 3\nEXTRA 1 2\nT 3 1 2 90 9\nEND$SEGS\nNEXT\n");
    // ENDX and EXTRA are no end lines: ignored without a message. The cut
    // short end line still makes an end.
    EXPECT_EQ(l->item->ends.size(), 2u);
    EXPECT_TRUE(l->tables.loadMessages.empty());
    EXPECT_FALSE(l->tables.endPoints[l->item->ends[1]].elevationDefined);
    EXPECT_EQ(l->rest, "NEXT");
    EXPECT_EQ(l->item->visible, 0);
    EXPECT_DOUBLE_EQ(l->tables.endPoints[0].gauge, 16.5 / 25.4);
}

TEST(TrackBody, MissingEndReadsToTheFileEnd)
{
    // Without an end marker, reading stops at the stream's end and both ends are kept.
    auto l = load("PLAIN 4 0 0 0 0 N 1", "E 1 2 3\nE 4 5 6");
    EXPECT_EQ(l->item->ends.size(), 2u);
}

TEST(TrackBody, BrokenEndLineIsReportedAndSkipped)
{
    // The two-number E line is reported with its line number and the item's keyword, then skipped;
    // the T line after it still becomes the one end.
    auto l = load("PLAIN 4 0 0 0 0 N 1", "E 1 2\nT 9 1 2 3\nEND\n");
    ASSERT_EQ(l->item->ends.size(), 1u);
    ASSERT_EQ(l->tables.loadMessages.size(), 1u);
    const std::string m = narrowText(l->tables.loadMessages[0]);
    EXPECT_NE(m.find("Line 1"), std::string::npos) << m;
    EXPECT_NE(m.find("PLAIN"), std::string::npos) << m;
}

TEST(TrackBody, NoEndLinesGiveNoEnds)
{
    // A negative number is kept as-is and titled with its sign.
    auto l = load("PLAIN -3 0 0 0 0 N 1", "END\n");
    EXPECT_TRUE(l->item->ends.empty());
    EXPECT_EQ(itemTitle(l->item->number), "T-3");
}

TEST(TrackHeader, ShortHeaderThrows)
{
    LayoutTables t;
    std::istringstream in("END\n");
    LayoutStream s(in);
    // The header needs its eighth field (visible), and the number must be numeric.
    EXPECT_THROW(PlainTrack("PLAIN 4 0 0 0 0 N", t, s), ParseError);
    EXPECT_THROW(PlainTrack("PLAIN x 0 0 0 0 N 1", t, s), ParseError);
}

TEST(TrackHeader, UndeclaredLayerIsShownWithoutMessage)
{
    // An undeclared layer index n is named "n+1 - " and shown, with no load message.
    auto l = load("PLAIN 4 3 0 0 0 N 1", "END\n");
    EXPECT_TRUE(l->tables.loadMessages.empty());
    EXPECT_EQ(l->tables.layerNames[3], "4 - ");
    EXPECT_TRUE(l->tables.layerVisible[3]);
}

TEST(Placement, IdentityAndDiagonal)
{
    const Placement p = identityPlacement();
    const Point3 q = p.placePoint({1, 2, 3});
    EXPECT_EQ(q, (Point3{1, 2, 3}));
    // With an argument, the diagonal entry m[5] takes that value while the off-diagonal m[1] stays
    // zero.
    EXPECT_EQ(identityPlacement(2).m[5], 2.0);
    EXPECT_EQ(identityPlacement(2).m[1], 0.0);
}

} // namespace
