/*
 * Tests the layout reader through CRavloViewerDoc::onOpenDocument. Each case writes its text to a
 * temporary file, opens it and inspects doc.tables. The cases cover the keyword table, how LAYERS
 * records fill the name, visibility and colour maps, which lines pass without a trace, and what a
 * failed or repeated open leaves behind. Faults in end lines are judged by the exact wording of
 * their "Line" messages. A seeded stream of random pieces checks that opening still returns on
 * garbage.
 */
#include <gtest/gtest.h>

#include <random>

#include "../support/temp_layout.h"
#include "doc/document.h"
#include "base/keywords.h"
#include "track/track_obj.h"

namespace {

// The TempLayout is removed when open returns, so everything a test checks must already be held by
// doc. Reusing one Doc across several opens tests how a new layout replaces the old one.
struct Doc {
    CRavloViewerDoc doc{""};
    bool open(const std::string& text)
    {
        TempLayout file(text);
        return doc.onOpenDocument(file.path());
    }
};

TEST(Keywords, TableHoldsEveryRecord)
{
    // Lookup is case sensitive, and END$SEGS and END$TRACKS share code 22. The size of 25 catches
    // any record added or dropped from the table.
    const auto& k = keywordCodes();
    EXPECT_EQ(k.at("LAYERS"), 6);
    EXPECT_EQ(k.at("STRAIGHT"), 10);
    EXPECT_EQ(k.at("DRAW"), 21);
    EXPECT_EQ(k.at("END$SEGS"), 22);
    EXPECT_EQ(k.at("END$TRACKS"), 22);
    EXPECT_EQ(k.count("straight"), 0u);
    EXPECT_EQ(k.size(), 25u);
}

TEST(Reader, LayersRecords)
{
    Doc d;
    // The second line ends in \r\n, and the third and fourth carry unquoted names. Layer 7 appears
    // twice, and the later record overwrites name, visibility and colour.
    ASSERT_TRUE(d.open("LAYERS 0 1 0 0 16711680 0 0 0 0 \"Main\"\n"
                       "LAYERS 4 2 0 0 255 0 0 0 0 \"Hidden yard\"\r\n"
                       "LAYERS 7 1 0 0 1 0 0 0 0 First\n"
                       "LAYERS 7 0 0 0 2 0 0 0 0 Second\n"));
    const LayoutTables& t = d.doc.tables;
    // Stored names put the layer number plus one before " - ", so layer 4 becomes "5 - Hidden
    // yard". A visibility field of 2 reads as hidden.
    EXPECT_EQ(t.layerNames.at(0), "1 - Main");
    EXPECT_TRUE(t.layerVisible.at(0));
    EXPECT_EQ(t.layerColors.at(0), 0xFF0000);
    EXPECT_EQ(t.layerNames.at(4), "5 - Hidden yard");
    EXPECT_FALSE(t.layerVisible.at(4));
    EXPECT_EQ(t.layerNames.at(7), "8 - Second");
    EXPECT_FALSE(t.layerVisible.at(7));
    EXPECT_EQ(t.layerColors.at(7), 2);
    EXPECT_TRUE(t.loadMessages.empty());
}

// A field that does not convert drops the rest of the record without a
// message: what was stored before it (name, then visibility) stays.
TEST(Reader, BrokenLayersRecordsAreDroppedQuietly)
{
    Doc d;
    // Layer 1's bad colour keeps the name and visibility read before it. Layer 2's bad visibility
    // leaves no entry at all. Layer 3 after them loads normally.
    ASSERT_TRUE(d.open("LAYERS x 1 0 0 1 0 0 0 0 A\n"
                       "LAYERS 1 1 0 0 red 0 0 0 0 B\n"
                       "LAYERS 2 y 0 0 5 0 0 0 0 C\n"
                       "LAYERS 3 1 0 0 5 0 0 0 0 D\n"));
    const LayoutTables& t = d.doc.tables;
    EXPECT_EQ(t.layerNames.count(0), 0u);
    EXPECT_EQ(t.layerNames.at(1), "2 - B");
    EXPECT_TRUE(t.layerVisible.at(1));
    EXPECT_EQ(t.layerColors.count(1), 0u);
    EXPECT_EQ(t.layerNames.count(2), 0u);
    EXPECT_EQ(t.layerVisible.count(2), 0u);
    EXPECT_EQ(t.layerNames.at(3), "4 - D");
    EXPECT_TRUE(t.loadMessages.empty());
}

// The planner writes which layer is current and which layers are linked as
// LAYERS records whose number field is a word: they are no layers and add no
// message.
TEST(Reader, LayersCurrentAndLinkAreNoLayers)
{
    Doc d;
    // The bare "LAYERS" line is also no layer. Layer 0 stores its colour 0 explicitly.
    ASSERT_TRUE(d.open("LAYERS 0 1 0 0 0 0 0 0 0 \"Main\"\n"
                       "LAYERS CURRENT 0\n"
                       "LAYERS LINK 0 \"6;7;8\"\n"
                       "LAYERS\n"));
    const LayoutTables& t = d.doc.tables;
    EXPECT_EQ(t.layerNames.size(), 1u);
    EXPECT_EQ(t.layerNames.at(0), "1 - Main");
    EXPECT_EQ(t.layerColors.at(0), 0);
    EXPECT_TRUE(t.loadMessages.empty());
}

// A layer written without a name keeps what its line has; its name is its
// number alone. Nothing past the line's last field is read.
TEST(Reader, ShortLayersRecordsKeepWhatTheyHave)
{
    struct Case {
        const char* line;
        bool named, visibleStored, visible, colourStored;
        int colour;
    };
    // Each case reads its record with no fields after the last one shown. The name is stored as "3
    // - " even when the record stops at the number. Visibility is stored only when field 2 exists,
    // and colour only when field 5 exists.
    const Case cases[] = {
        {"LAYERS 2 1 0 0 5", true, true, true, true, 5},
        {"LAYERS 2 2 0 0 255 0 0 0 0", true, true, false, true, 255},
        {"LAYERS 2 1 0", true, true, true, false, 0},
        {"LAYERS 2", true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        Doc d;
        ASSERT_TRUE(d.open(std::string(c.line) + "\n"));
        const LayoutTables& t = d.doc.tables;
        ASSERT_EQ(t.layerNames.count(2), 1u) << c.line;
        EXPECT_EQ(t.layerNames.at(2), "3 - ") << c.line;
        EXPECT_EQ(t.layerVisible.count(2), c.visibleStored ? 1u : 0u) << c.line;
        if (c.visibleStored)
            EXPECT_EQ(t.layerVisible.at(2), c.visible) << c.line;
        EXPECT_EQ(t.layerColors.count(2), c.colourStored ? 1u : 0u) << c.line;
        if (c.colourStored)
            EXPECT_EQ(t.layerColors.at(2), c.colour) << c.line;
        EXPECT_TRUE(t.loadMessages.empty()) << c.line;
    }
}

TEST(Reader, TabBeforeTheKeywordHidesTheRecord)
{
    Doc d;
    // A tab before the keyword drops the record, but leading spaces do not: layer 1 still loads.
    ASSERT_TRUE(d.open("\tLAYERS 0 1 0 0 1 0 0 0 0 A\n   LAYERS 1 1 0 0 1 0 0 0 0 B\n"));
    EXPECT_EQ(d.doc.tables.layerNames.count(0), 0u);
    EXPECT_EQ(d.doc.tables.layerNames.at(1), "2 - B");
}

TEST(Reader, IgnoredRecordsLeaveNoTrace)
{
    Doc d;
    // Items, end lines, a BLOCK with a T line, END$TRACKS, a stray word and an empty line must add
    // no items, ends, layers or messages.
    ASSERT_TRUE(d.open("VERSION 3\nTITLE1 \"x\"\nROOMSIZE 100 50\nNOTE 1 0 \"n\"\n  E 1 2 3\nEND\n"
                       "BLOCK 2\nT 1 2 3 4\nEND\nSIGNAL 3\nEND$TRACKS\nnonsense line\n\n"));
    EXPECT_EQ(d.doc.trackItems, nullptr);
    EXPECT_EQ(d.doc.otherItems, nullptr);
    EXPECT_TRUE(d.doc.tables.endPoints.empty());
    EXPECT_TRUE(d.doc.tables.layerNames.empty());
    EXPECT_TRUE(d.doc.tables.loadMessages.empty());
}

TEST(Document, UnreadableFileLeavesThePreviousLayout)
{
    Doc d;
    ASSERT_TRUE(d.open("LAYERS 0 1 0 0 1 0 0 0 0 Main\n"));
    // A failed open returns false and keeps the tables of the layout already loaded.
    EXPECT_FALSE(d.doc.onOpenDocument("/nonexistent/folder/layout.mrv"));
    EXPECT_EQ(d.doc.tables.layerNames.at(0), "1 - Main");
}

TEST(Document, FolderIsNoLayoutAndLeavesThePreviousOne)
{
    Doc d;
    ASSERT_TRUE(d.open("LAYERS 0 1 0 0 1 0 0 0 0 Main\n"));
    // The test's temporary directory is a folder, which must be refused like a missing file.
    EXPECT_FALSE(d.doc.onOpenDocument(::testing::TempDir()));
    EXPECT_EQ(d.doc.tables.layerNames.at(0), "1 - Main");
}

// Nothing of one layout survives the opening of the next: the tables come
// out as those of a document that opened only the second layout.
TEST(Document, OpeningAnotherLayoutForgetsTheFirst)
{
    const std::string second = "LAYERS 2 1 0 0 1 0 0 0 0 Other\n"
                               "STRAIGHT 9 2 0 0 0 HO 1\n\tE 100 100 270\n\tE 110 100 90\n\tEND\n";
    Doc d;
    // The first layout leaves marks a reload must clear: layer 3 used without a LAYERS record,
    // items 4 and 5 joined, a graded end, and item 6 past the range limit, which produces a
    // message.
    ASSERT_TRUE(d.open("LAYERS 0 1 0 0 255 0 0 0 0 Main\n"
                       "LAYERS 1 1 0 0 65280 0 0 0 0 Upper\n"
                       "STRAIGHT 4 1 0 0 0 HO 1\n\tE 0 0 270\n\tE 10 0 90\n\tEND\n"
                       "STRAIGHT 5 3 0 0 0 HO 1\n\tT 4 10 0 270\n\tE 20 0 90 9 0 0 2\n\tEND\n"
                       "STRAIGHT 6 1 0 0 0 HO 1\n\tE 6000 0 270\n\tE 6010 0 90\n\tEND\n"));
    // These asserts make sure the first layout really left outline vertices and messages, so the
    // later comparison proves they were cleared.
    ASSERT_FALSE(d.doc.outlineVertices.empty());
    ASSERT_FALSE(d.doc.tables.loadMessages.empty());
    ASSERT_TRUE(d.open(second));
    Doc fresh;
    ASSERT_TRUE(fresh.open(second));

    const LayoutTables& t = d.doc.tables;
    const LayoutTables& f = fresh.doc.tables;
    EXPECT_EQ(t.layerNames, f.layerNames);
    EXPECT_EQ(t.layerVisible, f.layerVisible);
    EXPECT_EQ(t.layerColors, f.layerColors);
    EXPECT_EQ(t.layersUsed, f.layersUsed);
    EXPECT_EQ(t.bounds, f.bounds);
    EXPECT_TRUE(t.loadMessages.empty());
    // End records are compared by count only; their keys are compared in full.
    EXPECT_EQ(t.endPoints.size(), f.endPoints.size());
    EXPECT_EQ(t.endKeys, f.endKeys);
    EXPECT_EQ(t.vrmlColours, f.vrmlColours);
    ASSERT_EQ(t.itemsByNumber.size(), 1u);
    EXPECT_EQ(t.itemsByNumber.begin()->first, 9);
    EXPECT_EQ(d.doc.outlineVertices.size(), fresh.doc.outlineVertices.size());
    ASSERT_NE(d.doc.trackItems, nullptr);
    // Only item 9 remains in the track list, with nothing chained after it.
    EXPECT_EQ(d.doc.trackItems->nextTrack(), nullptr);
}

TEST(Document, EmptyFileGivesAnEmptyLayout)
{
    Doc d;
    ASSERT_TRUE(d.open(""));
    EXPECT_EQ(d.doc.trackItems, nullptr);
    EXPECT_TRUE(d.doc.tables.loadMessages.empty());
}

TEST(Document, FieldsStartAsTheProgramStarts)
{
    // Even with an empty profile folder name, the "N" scale profile is present.
    const CRavloViewerDoc doc("");
    EXPECT_FALSE(doc.drawStructures);
    EXPECT_TRUE(doc.showBasePlane);
    EXPECT_EQ(doc.basePlaneColor, 0xC0C0C0u);
    EXPECT_EQ(doc.basePlaneOpacity, 90);
    EXPECT_EQ(doc.tables.profiles.count("N"), 1u);
}

// Counts closeDialog calls so the test can see whether opening closed each dialog.
class CountingDialog : public ModelessDialog {
public:
    void closeDialog() override { ++closed; }
    int closed = 0;
};

TEST(Document, OpeningClosesTheModelessDialogs)
{
    Doc d;
    CountingDialog layers, plane;
    d.doc.layersDialog = &layers;
    d.doc.basePlaneDialog = &plane;
    // Opening even an empty layout closes each dialog once and clears both pointers.
    ASSERT_TRUE(d.open(""));
    EXPECT_EQ(layers.closed, 1);
    EXPECT_EQ(plane.closed, 1);
    EXPECT_EQ(d.doc.layersDialog, nullptr);
    EXPECT_EQ(d.doc.basePlaneDialog, nullptr);
}

// An end line cut short or spoiled is reported by its own line number and the
// field that failed; the rest of the layout still loads.
TEST(Reader, ShortOrSpoiledEndLinesNameTheirLineAndField)
{
    struct Case {
        const char* endLine;
        const char* message; // empty: the line reads without a message
    } cases[] = {
        {"T 2 1.0 2.0 90.0", ""},
        {"T", "field 1 is missing"},
        {"T 2", "field 2 is missing"},
        {"T 2 1.0 2.0", "field 4 is missing"},
        {"E 1.0", "field 2 is missing"},
        {"E 1.0 2.0 90.0 9", ""},
        {"E 1.0 2.0 90.0 9 0 0", ""},
        {"T x 1.0 2.0 90.0", "not an integer: x"},
        {"T 2 1.0 2,0 90.0", ""},
        {"T 2 1.0 \"\" 90.0", "not a number: "},
        {"E 1.0 2.0 90.0 z 0 0 1", "not an integer: z"},
        {"E 1.0 2.0 90.0 9 0 0 1e99", "number out of range: 1e99"},
        {"E 1e-99 2.0 90.0", ""},
    };
    for (const Case& c : cases) {
        Doc d;
        ASSERT_TRUE(d.open(std::string("LAYERS 0 1 0 0 0 0 0 0 0 \"Main\"\n"
                                       "STRAIGHT 1 0 0 0 0 N 1\n"
                                       "\t") +
                           c.endLine +
                           "\n\tEND$SEGS\n"
                           "STRAIGHT 3 0 0 0 0 N 1\n\tE 5 5 0\n\tE 6 5 0\n\tEND$SEGS\n"));
        const LayoutTables& t = d.doc.tables;
        std::vector<std::string> lineMessages;
        // Only messages starting with "Line " are compared, so other load messages about the
        // broken item do not disturb the check.
        for (const std::wstring& m : t.loadMessages)
            if (m.rfind(L"Line ", 0) == 0)
                lineMessages.push_back(narrowText(m));
        if (*c.message == '\0') {
            EXPECT_TRUE(lineMessages.empty()) << c.endLine;
        } else {
            ASSERT_EQ(lineMessages.size(), 1u) << c.endLine;
            EXPECT_EQ(lineMessages[0],
                      std::string("Line 3: STRAIGHT record of item 1: line skipped, ") + c.message)
                << c.endLine;
        }
        EXPECT_EQ(t.itemsByNumber.count(3), 1u) << c.endLine;
    }
}

// Random bytes, long lines and truncated records must never bring the reader
// down; the sanitizer build turns any read past a buffer into a failure.
TEST(Reader, SurvivesGarbage)
{
    // The fixed seed makes every run feed the same 200 texts, so a failure can be reproduced.
    std::mt19937 rng(7);
    // The pieces include record keywords, lone and doubled quotes, a NUL and a 0xff byte, and
    // numbers too large for int or near the double limit.
    const std::string pieces[] = {"LAYERS ",    "STRAIGHT ",   "CURVE ",
                                  "TURNOUT ",   "DRAW ",       "STRUCTURE ",
                                  "CORNU ",     "BEZIER ",     "JOINT ",
                                  "TURNTABLE ", "BZRLIN ",     "T ",
                                  "E ",         "S ",          "C ",
                                  "END\n",      "END$SEGS\n",  "\"",
                                  "\"\"",       "\t",          " ",
                                  "\r\n",       "\n",          "-",
                                  "1",          "9",           "0.5",
                                  "1e308",      "99999999999", "x",
                                  "N",          "\xff",        std::string(1, '\0')};
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 300);
        for (int i = 0; i < n; ++i)
            text += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
        // Rounds 0, 50, 100 and 150 end with a 100000 character line and no newline.
        if (round % 50 == 0)
            text += std::string(100000, 'A');
        Doc d;
        // Garbage is still a readable file, so open must return true; no load message is asked
        // for.
        EXPECT_TRUE(d.open(text));
    }
}

} // namespace
