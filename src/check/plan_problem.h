#pragma once

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "base/point3.h"

// What can be wrong with a plan, in the order the report lists them.
enum class ProblemKind { Clearance, SameHeight, Grade, GradeChange, Gap, Kink, TightCurve };

constexpr std::size_t problemKindCount = 7;

// The kind's name as reports show it: "clearance", "same-height", ...
const char* kindName(ProblemKind kind);
// The unit of a kind's value and limit: a length, a grade in percent or an
// angle in degrees.
enum class ValueUnit { Length, Percent, Degrees };
ValueUnit valueUnitOf(ProblemKind kind);

// One thing found: its kind, the items it concerns (item numbers), where it
// is, the value found and the limit it breaks. A grade stretch also has its
// length along the track.
struct PlanProblem {
    ProblemKind kind = ProblemKind::Clearance;
    std::vector<int> items;
    Point3 where;
    double value = 0.0;
    double limit = 0.0;
    double length = 0.0;
};

// The figures of the whole plan. A value that nothing gave (no curve, no
// crossing) stays infinite, and its item 0.
struct PlanSummary {
    double steepestGrade = 0.0;
    int steepestItem = 0;
    double tightestRadius = std::numeric_limits<double>::infinity();
    int tightestItem = 0;
    double smallestClearance = std::numeric_limits<double>::infinity();
    std::array<int, 2> smallestClearanceItems{};
    int unknownHeightEnds = 0;
    std::array<int, problemKindCount> counts{};
};

struct PlanCheck {
    std::vector<PlanProblem> problems;
    PlanSummary summary;
};
