/*
 * Checks three plan-check findings: gaps between open ends that face each other closely at one
 * height, kinks where joined ends change direction, and curves tighter than a given minimum
 * radius. Each case writes its records into a temporary layout, opens it through the document,
 * runs checkPlan with default or given limits, and picks out the problems of one kind. Gap values
 * are in inches and kink values in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "check_fixture.h"

namespace {

struct EndCase {
    const char* name;
    std::string layout;
    ProblemKind kind;
    int found;
    double value;
};

// A straight east from the origin to (10, 0); a second straight leaving
// (10, 0) turned `degrees` to the right, joined to it.
std::string kinked(double degrees)
{
    // Headings are measured from north (the fixture's atan2(dx, dy)), so 90 + degrees turns right
    // of east; for 3 degrees, a is 93 and the far end lands at about (19.986, -0.523), just south
    // of the axis. Item 1's second end is joined to item 2 and item 2's first end to item 1.
    const double a = (90.0 + degrees) * std::numbers::pi / 180.0;
    return straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 2) +
           straight(2, "HO", 10, 0, 0, 1, 10 + 10 * std::sin(a), 10 * std::cos(a), 0, 0);
}

// A 3 degree turn to the left is expected with value 3.0, the same as a right turn, so a kink's
// value is unsigned.
const EndCase cases[] = {
    {"ends 0.2 in apart facing each other",
     straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 0) + straight(2, "HO", 10.2, 0, 0, 0, 20, 0, 0, 0),
     ProblemKind::Gap, 1, 0.2},
    {"ends 0.2 in apart side by side",
     straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 0) + straight(2, "HO", 0, 0.2, 0, 0, 10, 0.2, 0, 0),
     ProblemKind::Gap, 0, 0},
    {"ends 0.7 in apart facing each other",
     straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 0) + straight(2, "HO", 10.7, 0, 0, 0, 20, 0, 0, 0),
     ProblemKind::Gap, 0, 0},
    // Facing each other 0.2 in apart in plan, but one 3 in above the other.
    {"ends one above the other",
     straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 0) + straight(2, "HO", 10.2, 0, 3, 0, 20, 0, 3, 0),
     ProblemKind::Gap, 0, 0},
    {"joined ends are no gap", kinked(0.0), ProblemKind::Gap, 0, 0},
    {"kink of 3 degrees", kinked(3.0), ProblemKind::Kink, 1, 3.0},
    {"kink of 0.5 degrees", kinked(0.5), ProblemKind::Kink, 0, 0},
    {"kink of 3 degrees to the left", kinked(-3.0), ProblemKind::Kink, 1, 3.0},
};

TEST(Ends, TableOfGapsAndKinks)
{
    int ran = 0;
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        CheckLayout layout(c.layout);
        ASSERT_TRUE(layout.opened);
        const PlanCheck result = layout.check();
        const auto found = problemsOf(result, c.kind);
        // The count must match exactly; a case expecting 0 then skips the value checks below.
        ASSERT_EQ(static_cast<int>(found.size()), c.found);
        for (const auto* p : found) {
            EXPECT_NEAR(p->value, c.value, 1e-3);
            // Both items are expected in ascending order, whichever end the problem is found from.
            EXPECT_EQ(p->items, (std::vector<int>{1, 2}));
        }
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(std::size(cases)));
}

// A 0.7 in gap passes the default check (see the table) but is reported once the gap limit is
// raised to 1.0. A 3 degree kink that fails by default passes once the kink limit is 4.0.
TEST(Ends, GapAndKinkLimitsAreOptions)
{
    CheckLayout gap(straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 0) +
                    straight(2, "HO", 10.7, 0, 0, 0, 20, 0, 0, 0));
    CheckLimits limits;
    limits.gap = 1.0;
    EXPECT_EQ(countOf(gap.check(limits), ProblemKind::Gap), 1u);
    CheckLayout kink(kinked(3.0));
    limits.kink = 4.0;
    EXPECT_EQ(countOf(kink.check(limits), ProblemKind::Kink), 0u);
}

// A quarter curve of radius 15 around the origin from (0, 15) to (15, 0).
const std::string curve15 =
    "CURVE 1 0 0 0 0 HO 1 0 0 0 15 0\n" + endLine(0, 0, 15, 270, 0) + endLine(0, 15, 0, 180, 0) + "END\n";

// With no minRadius given, no TightCurve problem is raised, but the summary still records the
// tightest radius and its item. A limit of 18 reports the 15 in curve once, at the middle of the
// arc, about (10.607, 10.607). A limit of 12 reports nothing.
TEST(TightCurve, WithAndWithoutALimit)
{
    CheckLayout layout(curve15);
    ASSERT_TRUE(layout.opened);
    PlanCheck result = layout.check();
    EXPECT_EQ(countOf(result, ProblemKind::TightCurve), 0u);
    EXPECT_NEAR(result.summary.tightestRadius, 15.0, 1e-6);
    EXPECT_EQ(result.summary.tightestItem, 1);

    CheckLimits limits;
    limits.minRadius = 18.0;
    result = layout.check(limits);
    const auto found = problemsOf(result, ProblemKind::TightCurve);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0]->value, 15.0, 1e-6);
    EXPECT_DOUBLE_EQ(found[0]->limit, 18.0);
    // The middle of the arc, at 45 degrees.
    EXPECT_NEAR(found[0]->where.x, 15.0 * std::sqrt(0.5), 1e-4);
    EXPECT_NEAR(found[0]->where.y, 15.0 * std::sqrt(0.5), 1e-4);

    limits.minRadius = 12.0;
    EXPECT_EQ(countOf(layout.check(limits), ProblemKind::TightCurve), 0u);
}

// With no curves in the layout, tightestRadius stays infinite rather than zero.
TEST(TightCurve, SummaryWithoutCurvesHasNoRadius)
{
    CheckLayout layout(straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 0));
    EXPECT_TRUE(std::isinf(layout.check().summary.tightestRadius));
}

} // namespace
