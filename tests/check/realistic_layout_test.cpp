#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "check_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;

// The climb of the realistic layout runs from the diverging end of turnout
// T29 (height 0) through the easement T164 (4 in), the curve T165 (radius 60,
// 67.5 degrees: 70.686 in), the straight T166 (10 in) and the helix T167
// (radius 25, two turns and 270 degrees: 990 degrees, 431.969 in) to the
// upper level at 10 in, which stays level. The solver spreads the 10 in
// evenly over the 516.655 in of track.
constexpr double climbLength = 4.0 + 60.0 * 67.5 * pi / 180.0 + 10.0 + 25.0 * 990.0 * pi / 180.0;
constexpr double climb = 10.0 / climbLength;
// One turn of the helix climbs 2 pi 25 in at that grade: 3.040 in.
constexpr double turnRise = 2.0 * pi * 25.0 * climb;
// HO clearance: 22 ft / 87.1 + the 1 in deck.
constexpr double hoLimit = 264.0 / 87.1 + 1.0;

class RealisticLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        doc = new CRavloViewerDoc("");
        ASSERT_TRUE(doc->onOpenDocument(RAVLO_SOURCE_DIR "/examples/realistic_layout.mrv"));
        result = new PlanCheck(checkPlan(doc->tables, {}));
    }
    static void TearDownTestSuite()
    {
        delete result;
        delete doc;
    }
    static const PlanProblem* clearanceOf(std::vector<int> items)
    {
        for (const PlanProblem& p : result->problems)
            if (p.kind == ProblemKind::Clearance && p.items == items)
                return &p;
        return nullptr;
    }

    static CRavloViewerDoc* doc;
    static PlanCheck* result;
};

CRavloViewerDoc* RealisticLayout::doc = nullptr;
PlanCheck* RealisticLayout::result = nullptr;

TEST_F(RealisticLayout, HelixTurnsLieTooClose)
{
    const PlanProblem* p = clearanceOf({167});
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->value, turnRise, 0.005);
    EXPECT_NEAR(p->limit, hoLimit, 1e-9);
    // On the helix's circle around (150.30, 231.53).
    EXPECT_NEAR(std::hypot(p->where.x - 150.304482, p->where.y - 231.530734), 25.0, 0.05);
}

TEST_F(RealisticLayout, TrackIntoAndOutOfTheHelixPassesUnderTheNextTurn)
{
    // The straight T166 runs into the helix under its second turn, one turn's
    // climb below it; the upper level's first Cornu T168 leaves the top over
    // the turn below, which goes on climbing beneath it: where the two part by
    // one track width (1.496 in, 19.9 degrees or 8.69 in round the helix) the
    // turn below has climbed 8.69 in more and the gap is 3.040 - 0.168 =
    // 2.872 in. Chords of 2 in find it within 0.03 in.
    const PlanProblem* under = clearanceOf({166, 167});
    ASSERT_NE(under, nullptr);
    EXPECT_GT(under->value, turnRise - 0.1);
    EXPECT_LE(under->value, turnRise + 1e-6);
    const PlanProblem* over = clearanceOf({167, 168});
    ASSERT_NE(over, nullptr);
    const double edge = std::acos(1.0 - 1.496063 / 25.0) * 25.0;
    EXPECT_NEAR(over->value, turnRise - edge * climb, 0.03);
    EXPECT_NEAR(result->summary.smallestClearance, over->value, 1e-12);
}

TEST_F(RealisticLayout, NothingElseIsWrong)
{
    // The upper level crosses the curve T165 8.8 in above it: no problem.
    // Every grade is the climb's 1.936 %, below 3 %; the changes of grade at
    // the two ends of the climb are 1.936 points, below 2.
    EXPECT_EQ(result->problems.size(), 3u);
    EXPECT_EQ(result->summary.counts[static_cast<std::size_t>(ProblemKind::Clearance)], 3);
    EXPECT_NEAR(result->summary.steepestGrade, climb * 100.0, 1e-4);
    EXPECT_NEAR(result->summary.tightestRadius, 25.0, 1e-9);
    EXPECT_EQ(result->summary.tightestItem, 167);
    EXPECT_EQ(result->summary.unknownHeightEnds, 0);
}

TEST_F(RealisticLayout, StricterLimitsFindTheClimbAndItsEnds)
{
    CheckLimits limits;
    limits.maxGrade = 1.5;
    limits.gradeChange = 1.5;
    limits.minRadius = 30.0;
    const PlanCheck strict = checkPlan(doc->tables, limits);
    const auto grades = problemsOf(strict, ProblemKind::Grade);
    ASSERT_EQ(grades.size(), 1u);
    // One stretch from the easement to the helix, in track order.
    EXPECT_EQ(grades[0]->items, (std::vector<int>{164, 165, 166, 167}));
    EXPECT_NEAR(grades[0]->length, climbLength, 0.01);
    // Where the climb starts (the turnout T29) and where it ends (T168).
    const auto changes = problemsOf(strict, ProblemKind::GradeChange);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]->items, (std::vector<int>{29, 164}));
    EXPECT_EQ(changes[1]->items, (std::vector<int>{167, 168}));
    const auto curves = problemsOf(strict, ProblemKind::TightCurve);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0]->items, std::vector<int>{167});
}

} // namespace
