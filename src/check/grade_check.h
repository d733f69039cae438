#pragma once

#include <vector>

#include "check/plan_problem.h"

class PlanTrack;
struct CheckLimits;

// Stretches of track steeper than the grade limit: items joined end to end
// that are all too steep make one stretch, with its length and steepest
// grade. Items with an end of unknown height are left out. The steepest
// grade of all goes into the summary.
std::vector<PlanProblem> checkGrades(const PlanTrack& track, const CheckLimits& limits, PlanSummary& summary);

// Joined ends where the grade changes, along the direction of travel, by more
// than the limit.
std::vector<PlanProblem> checkGradeChanges(const PlanTrack& track, const CheckLimits& limits);
