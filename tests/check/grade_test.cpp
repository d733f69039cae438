/*
 * Checks how steep items are gathered into stretches and how changes of grade at joints are found.
 * Grade is rise over plan length as a percentage, so 1 in over 20 in is 5 %. Joined items over the
 * limit merge into one stretch, reported with its items, its steepest grade and its total plan
 * length, and a level item between two steep ones splits them. By default the limit is 3 % for
 * grade and 2 points for a change of grade; CheckLimits can replace both.
 */
#include <gtest/gtest.h>

#include "check_fixture.h"

namespace {

// The three vectors run in parallel, with one entry per stretch in the order the check reports
// them.
struct GradeCase {
    const char* name;
    std::string layout;
    std::vector<std::vector<int>> stretches; // the items of each stretch found
    std::vector<double> steepest;            // percent, per stretch
    std::vector<double> lengths;             // inches, per stretch
};

// Three straights of 10 in climbing 0.5, 0.6 and 0.5 in (5 %, 6 %, 5 %),
// then a level one.
const std::string threeClimbing =
    straight(1, "HO", 0, 0, 0.0, 0, 10, 0, 0.5, 2) + straight(2, "HO", 10, 0, 0.5, 1, 20, 0, 1.1, 3) +
    straight(3, "HO", 20, 0, 1.1, 2, 30, 0, 1.6, 4) + straight(4, "HO", 30, 0, 1.6, 3, 40, 0, 1.6, 0);

// 0.4 in over 20 in is 2 %, under the 3 % default, so no stretch is found. The merged stretch is
// 30 in long because length is plan length (10 in per item, not hypot(10, 0.5)) and the level
// fourth item is left out.
const GradeCase gradeCases[] = {
    {"1 in over 20 in", straight(1, "HO", 0, 0, 0, 0, 20, 0, 1.0, 0), {{1}}, {5.0}, {20.0}},
    {"0.4 in over 20 in", straight(1, "HO", 0, 0, 0, 0, 20, 0, 0.4, 0), {}, {}, {}},
    {"three items merged", threeClimbing, {{1, 2, 3}}, {6.0}, {30.0}},
    // Two steep items kept apart by a level one are two stretches.
    {"two stretches",
     straight(1, "HO", 0, 0, 0.0, 0, 10, 0, 0.5, 2) + straight(2, "HO", 10, 0, 0.5, 1, 20, 0, 0.5, 3) +
         straight(3, "HO", 20, 0, 0.5, 2, 30, 0, 0.0, 0),
     {{1}, {3}},
     {5.0, 5.0},
     {10.0, 10.0}},
};

TEST(Grade, TableOfStretches)
{
    int ran = 0;
    for (const GradeCase& c : gradeCases) {
        SCOPED_TRACE(c.name);
        CheckLayout layout(c.layout);
        ASSERT_TRUE(layout.opened);
        const PlanCheck result = layout.check();
        const auto found = problemsOf(result, ProblemKind::Grade);
        ASSERT_EQ(found.size(), c.stretches.size());
        // found keeps the check's own order, so stretches are compared by position.
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i]->items, c.stretches[i]);
            EXPECT_NEAR(found[i]->value, c.steepest[i], 1e-4);
            EXPECT_NEAR(found[i]->length, c.lengths[i], 1e-4);
            EXPECT_DOUBLE_EQ(found[i]->limit, 3.0);
        }
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(std::size(gradeCases)));
}

// With maxGrade 5.5, only item 2 (6 %) is over the limit, so it becomes a stretch of its own. Its
// place is the middle of item 2: x = 15 and z = (0.5 + 1.1) / 2 = 0.8.
TEST(Grade, SummaryHasTheSteepestGradeAndALimitOption)
{
    CheckLayout layout(threeClimbing);
    PlanCheck result = layout.check();
    EXPECT_NEAR(result.summary.steepestGrade, 6.0, 1e-4);
    EXPECT_EQ(result.summary.steepestItem, 2);
    CheckLimits limits;
    limits.maxGrade = 5.5;
    result = layout.check(limits);
    const auto found = problemsOf(result, ProblemKind::Grade);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->items, std::vector<int>{2});
    // Where: halfway along the steepest item.
    EXPECT_NEAR(found[0]->where.x, 15.0, 1e-4);
    EXPECT_NEAR(found[0]->where.z, 0.8, 1e-4);
}

// Item 2's end lines carry no height, so both of its ends are counted as unknown. Item 1 is still
// reported, so unknown heights do not stop the check.
TEST(Grade, EndsOfUnknownHeightAreLeftOutAndCounted)
{
    // A steep item beside an item with no height anywhere near it.
    CheckLayout layout(straight(1, "HO", 0, 0, 0, 0, 20, 0, 1.0, 0) +
                       "STRAIGHT 2 0 0 0 0 HO 1\nE 0 10 270\nE 20 10 90\nEND\n");
    const PlanCheck result = layout.check();
    EXPECT_EQ(countOf(result, ProblemKind::Grade), 1u);
    EXPECT_EQ(result.summary.unknownHeightEnds, 2);
}

struct ChangeCase {
    const char* name;
    std::string layout;
    int found;
    double change; // percentage points
};

const ChangeCase changeCases[] = {
    {"0 % joined to 3 %",
     straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 2) + straight(2, "HO", 10, 0, 0, 1, 20, 0, 0.3, 0), 1, 3.0},
    {"0 % joined to 1.5 %",
     straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 2) + straight(2, "HO", 10, 0, 0, 1, 20, 0, 0.15, 0), 0, 0},
    // Over a crest: up 1.5 % then down 1.5 % is a change of 3 points.
    {"crest", straight(1, "HO", 0, 0, 0, 0, 10, 0, 0.15, 2) + straight(2, "HO", 10, 0, 0.15, 1, 20, 0, 0, 0),
     1, 3.0},
    // The second item drawn the other way round: the same track.
    {"0 % joined to 3 % drawn backwards",
     straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 2) + straight(2, "HO", 20, 0, 0.3, 0, 10, 0, 0, 1), 1, 3.0},
};

TEST(GradeChange, TableOfJoints)
{
    int ran = 0;
    for (const ChangeCase& c : changeCases) {
        SCOPED_TRACE(c.name);
        CheckLayout layout(c.layout);
        ASSERT_TRUE(layout.opened);
        const PlanCheck result = layout.check();
        const auto found = problemsOf(result, ProblemKind::GradeChange);
        ASSERT_EQ(static_cast<int>(found.size()), c.found);
        for (const auto* p : found) {
            EXPECT_NEAR(p->value, c.change, 1e-4);
            EXPECT_DOUBLE_EQ(p->limit, 2.0);
            // Every case joins the two items at x = 10, so the change is placed at the joint and
            // names both items.
            EXPECT_NEAR(p->where.x, 10.0, 1e-6);
            EXPECT_EQ(p->items.size(), 2u);
        }
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(std::size(changeCases)));
}

} // namespace
