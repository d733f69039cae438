#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "check_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;

// Two straights crossing at right angles at (10, 0): one at height 0, the
// other at `over`.
std::string crossing(const char* scale, double over)
{
    return straight(1, scale, 0, 0, 0, 0, 20, 0, 0, 0) +
           straight(2, scale, 10, -10, over, 0, 10, 10, over, 0);
}

// A helix of two whole turns of radius 24 around the origin, climbing at a
// grade from its first end to its second (both at the top of the circle).
std::string helix(double grade)
{
    const double rise = 2.0 * pi * 24.0 * 2.0 * grade;
    return "CURVE 1 0 0 0 0 HO 1 0 0 0 24 2\n" + endLine(0, 0, 24, 270, 0) + endLine(0, 0, 24, 90, rise) +
           "END\n";
}

// A right-hand turnout (a 10 in straight way and a 22.5 degree arc of radius
// 60) at the origin heading east, all three ends at height 2, with straights
// on its ends.
const std::string turnout =
    std::string("TURNOUT 1 0 0 0 0 HO 1 0 0 0 90 \"Maker\tRight 22.5\t20-220\"\n"
                "S 0 0 0 0 0 10\n"
                "C 0 0 60 60 0 270 22.5\n") +
    endLine(2, 0, 0, 270, 2) + endLine(3, 10, 0, 90, 2) + endLine(4, 12.961006, -4.567228, 112.5, 2) +
    "END$SEGS\n" + straight(2, "HO", -10, 0, 2, 0, 0, 0, 2, 1) + straight(3, "HO", 10, 0, 2, 1, 20, 0, 2, 0) +
    straight(4, "HO", 12.961006, -4.567228, 2, 1, 22.19984, -8.39406, 2, 0);

// Items joined where they meet: a straight run on and one turning off at the
// joint, all level.
const std::string joined = straight(1, "HO", 0, 0, 1, 0, 10, 0, 1, 2) +
                           straight(2, "HO", 10, 0, 1, 1, 20, 0, 1, 3) +
                           straight(3, "HO", 10, 0, 1, 2, 18, 6, 1, 0);

struct ClearanceCase {
    const char* name;
    std::string layout;
    int clearance;     // clearance problems expected
    int sameHeight;    // same-height problems expected
    double separation; // the smallest separation found (-1: none)
    double limit;      // the limit of the problem found
};

const ClearanceCase cases[] = {
    // 22 ft / 87.1 = 3.031 in, plus the 1 in deck: 4.031 in.
    {"HO crossing at 3.5 in", crossing("HO", 3.5), 1, 0, 3.5, 264.0 / 87.1 + 1.0},
    {"HO crossing at 4.5 in", crossing("HO", 4.5), 0, 0, 4.5, 0},
    // 22 ft / 160 = 1.65 in, plus the deck: 2.65 in.
    {"N crossing at 2 in", crossing("N", 2.0), 1, 0, 2.0, 1.65 + 1.0},
    {"N crossing at 3 in", crossing("N", 3.0), 0, 0, 3.0, 0},
    // One turn of 2 pi 24 in climbs 3.016 in at 2 %, 5.278 in at 3.5 %.
    {"helix at 2 %", helix(0.02), 1, 0, 2 * pi * 24 * 0.02, 264.0 / 87.1 + 1.0},
    {"helix at 3.5 %", helix(0.035), 0, 0, 2 * pi * 24 * 0.035, 0},
    {"turnout's own pieces", turnout, 0, 0, -1, 0},
    {"level crossing of two straights", crossing("HO", 0.0), 0, 1, 0.0, 0.05},
    {"items joined at the crossing point", joined, 0, 0, -1, 0},
};

TEST(Clearance, TableOfCrossings)
{
    int ran = 0;
    for (const ClearanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CheckLayout layout(c.layout);
        ASSERT_TRUE(layout.opened);
        const PlanCheck result = layout.check();
        const auto clearances = problemsOf(result, ProblemKind::Clearance);
        const auto same = problemsOf(result, ProblemKind::SameHeight);
        EXPECT_EQ(static_cast<int>(clearances.size()), c.clearance);
        EXPECT_EQ(static_cast<int>(same.size()), c.sameHeight);
        if (c.separation < 0) {
            EXPECT_TRUE(std::isinf(result.summary.smallestClearance));
        } else {
            EXPECT_NEAR(result.summary.smallestClearance, c.separation, 0.01);
        }
        for (const auto* p : clearances) {
            EXPECT_NEAR(p->value, c.separation, 0.01);
            EXPECT_NEAR(p->limit, c.limit, 1e-6);
        }
        for (const auto* p : same) {
            EXPECT_NEAR(p->value, c.separation, 0.01);
            EXPECT_EQ(p->items, (std::vector<int>{1, 2}));
        }
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(std::size(cases)));
}

TEST(Clearance, ProblemNamesItemsAndPlace)
{
    CheckLayout layout(crossing("HO", 3.5));
    const PlanCheck result = layout.check();
    const auto found = problemsOf(result, ProblemKind::Clearance);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->items, (std::vector<int>{1, 2}));
    EXPECT_NEAR(found[0]->where.x, 10.0, 1e-6);
    EXPECT_NEAR(found[0]->where.y, 0.0, 1e-6);
    EXPECT_NEAR(found[0]->where.z, 1.75, 1e-6);
}

TEST(Clearance, HelixPassesOverItself)
{
    CheckLayout layout(helix(0.02));
    const PlanCheck result = layout.check();
    const auto found = problemsOf(result, ProblemKind::Clearance);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->items, (std::vector<int>{1}));
    // Somewhere on the circle.
    EXPECT_NEAR(std::hypot(found[0]->where.x, found[0]->where.y), 24.0, 0.05);
}

TEST(Clearance, GivenClearanceAndDeckReplaceTheDefaults)
{
    CheckLayout layout(crossing("HO", 3.5));
    CheckLimits limits;
    limits.clearance = 2.0;
    limits.deck = 1.0;
    EXPECT_EQ(countOf(layout.check(limits), ProblemKind::Clearance), 0u);
    limits.deck = 1.6;
    EXPECT_EQ(countOf(layout.check(limits), ProblemKind::Clearance), 1u);
}

TEST(Clearance, TracksSideBySideWithinOneTrackWidth)
{
    // Parallel straights 1 in apart (the HO roadbed is 1.5 in wide), one
    // 2 in above the other; 3 in apart they no longer pass within a width.
    for (double apart : {1.0, 3.0}) {
        CheckLayout layout(straight(1, "HO", 0, 0, 0, 0, 20, 0, 0, 0) +
                           straight(2, "HO", 0, apart, 2, 0, 20, apart, 2, 0));
        EXPECT_EQ(countOf(layout.check(), ProblemKind::Clearance), apart < 1.5 ? 1u : 0u) << apart;
    }
}

TEST(Clearance, UnknownHeightsAreLeftOut)
{
    CheckLayout layout("STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270\nE 20 0 90\nEND\n" +
                       straight(2, "HO", 10, -10, 1, 0, 10, 10, 1, 0));
    const PlanCheck result = layout.check();
    EXPECT_TRUE(problemsOf(result, ProblemKind::Clearance).empty());
    EXPECT_TRUE(problemsOf(result, ProblemKind::SameHeight).empty());
    EXPECT_EQ(result.summary.unknownHeightEnds, 2);
}

} // namespace
