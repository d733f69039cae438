// Layouts as the planner writes them: the shipped realistic example and an
// older (version 7) file load without a message, with every item, layer and
// height where it belongs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/describe.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "track/curve.h"
#include "track/turn_out_item.h"
#include "track/turnout.h"
#include "track/turntable.h"
#include "track_fixture.h"

namespace fs = std::filesystem;

namespace {

struct PlannerFile {
    explicit PlannerFile(const fs::path& path) { opened = doc.onOpenDocument(path.string()); }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const std::wstring& m : doc.tables.loadMessages)
            out.push_back(narrowText(m));
        return out;
    }
    template <class T> std::vector<T*> items()
    {
        std::vector<T*> out;
        for (CTrackObj* t = doc.trackItems; t; t = t->nextTrack())
            if (auto* item = dynamic_cast<T*>(t))
                out.push_back(item);
        return out;
    }
    int otherCount() const
    {
        int n = 0;
        for (CXObj* o = doc.otherItems; o; o = o->nextOther())
            ++n;
        return n;
    }
    const EndPoint& end(int e) const { return doc.tables.endPoints.at(static_cast<std::size_t>(e)); }

    CRavloViewerDoc doc{""};
    bool opened = false;
};

fs::path example()
{
    return fs::path(RAVLO_FIXTURES).parent_path().parent_path() / "examples" / "realistic_layout.mrv";
}

// The grade a track item shows in its properties.
double shownGrade(CTrackObj& item)
{
    RecordingHost host;
    item.describe(false, host);
    const DescribeRow* row = host.row("Grade");
    return row ? std::stod(row->value) : -1.0;
}

} // namespace

TEST(PlannerFiles, RealisticExampleLoadsCleanly)
{
    PlannerFile f(example());
    ASSERT_TRUE(f.opened);
    EXPECT_EQ(f.messages(), std::vector<std::string>{});
    EXPECT_EQ(f.items<CTrackObj>().size(), 176u);
    EXPECT_EQ(f.otherCount(), 95); // 53 structures, 42 drawings
    EXPECT_EQ(f.doc.tables.layerNames.size(), 20u);
    EXPECT_EQ(f.doc.tables.layerNames.at(2), "3 - Branch & helix");
    EXPECT_EQ(f.doc.tables.layerNames.at(3), "4 - Upper level / Mountain");
    EXPECT_EQ(f.doc.tables.layerNames.at(6), "7 - Town of \"\"Millbrook\"\"");
    EXPECT_EQ(f.doc.tables.layerColors.at(0), 0);
    EXPECT_FALSE(f.doc.tables.layerVisible.at(9));

    // Every track item got its geometry.
    for (Curve* c : f.items<Curve>())
        EXPECT_NE(c->segments, nullptr) << c->number;
    const std::vector<Turnout*> turnouts = f.items<Turnout>();
    EXPECT_EQ(std::count_if(turnouts.begin(), turnouts.end(), [](Turnout* t) { return t->isSectional(); }),
              7);
    for (Turnout* t : turnouts)
        EXPECT_NE(t->segments, nullptr) << t->number;

    // The turntable and its fan: the lead and nine stalls.
    const std::vector<TurnTable*> tables = f.items<TurnTable>();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->ends.size(), 10u);
    for (int e : tables[0]->ends)
        EXPECT_NEAR(f.end(e).position.z, 0.0, 1e-6);

    // The helix climbs from the branch to the upper level at 10 inches; the
    // whole climb from the main line has one grade.
    Curve* helix = nullptr;
    for (Curve* c : f.items<Curve>())
        if (c->isHelix())
            helix = c;
    ASSERT_NE(helix, nullptr);
    EXPECT_EQ(helix->turns, 2);
    EXPECT_EQ(helix->visible, 0);
    const double bottom = f.end(helix->ends[0]).position.z;
    const double top = f.end(helix->ends[1]).position.z;
    EXPECT_NEAR(top, 10.0, 1e-6);
    EXPECT_GT(bottom, 0.5);
    EXPECT_LT(bottom, 3.0);
    const double helixLength = 25.0 * (720.0 + 270.0) * std::acos(-1.0) / 180.0;
    EXPECT_NEAR(helix->length, helixLength, 1e-3);
    const double grade = (top - bottom) / helixLength * 100.0;
    EXPECT_NEAR(shownGrade(*helix), grade, 0.006);
    // The main line and the inner loop lie level at 0.
    for (Turnout* t : turnouts)
        if (t->layer == 0)
            for (int e : t->ends)
                EXPECT_NEAR(f.end(e).position.z, 0.0, 1e-4) << t->number;
    // Every end has a height, none beyond the upper level.
    for (const EndPoint& e : f.doc.tables.endPoints) {
        EXPECT_TRUE(e.elevationDefined);
        EXPECT_GE(e.position.z, -1e-6);
        EXPECT_LE(e.position.z, 10.0 + 1e-6);
    }
}

// A version 7 file: the older turnout header, T4/E4 end lines, an end line
// cut short, an "ENDX" line, layers written without a name, LAYERS CURRENT
// and LINK, comments, stray text and records that are not read.
TEST(PlannerFiles, OlderFileLoadsCleanly)
{
    PlannerFile f(fs::path(RAVLO_FIXTURES) / "older_planner_file.mrv");
    ASSERT_TRUE(f.opened);
    EXPECT_EQ(f.messages(), std::vector<std::string>{});
    EXPECT_EQ(f.doc.tables.fileVersion, 7);
    EXPECT_EQ(f.doc.tables.layerNames.at(0), "1 - Main & \"\"Yard\"\"");
    EXPECT_EQ(f.doc.tables.layerNames.at(1), "2 - ");
    EXPECT_EQ(f.doc.tables.layerColors.at(1), 255);
    EXPECT_EQ(f.doc.tables.layerNames.size(), 2u);

    const std::vector<Turnout*> turnouts = f.items<Turnout>();
    ASSERT_EQ(turnouts.size(), 1u);
    Turnout* t = turnouts[0];
    EXPECT_EQ(t->name, "Maker\tStraight 5in\t20-010");
    EXPECT_DOUBLE_EQ(t->rotation, 90.0);
    EXPECT_TRUE(t->isSectional());
    EXPECT_EQ(t->visible, -1);
    // Its given height at the open end spreads along the quarter circle to
    // the straight, whose far end is cut short and has no height of its own.
    EXPECT_NEAR(f.end(t->ends[0]).position.z, 1.0, 1e-6);
    const std::vector<Curve*> curves = f.items<Curve>();
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0]->ends.size(), 2u);
    EXPECT_NEAR(curves[0]->length, 10.0 * std::acos(-1.0), 1e-4);
    EXPECT_EQ(f.items<CTrackObj>().size(), 3u);
    EXPECT_EQ(f.otherCount(), 1);
}
