#pragma once

#include <vector>

#include "check/plan_problem.h"

class PlanTrack;
struct CheckLimits;

// Curves, and the tightest arc of Cornu and Bezier track, whose radius is
// below the limit (none when the limit is 0). The tightest radius of all goes
// into the summary.
std::vector<PlanProblem> checkCurves(const PlanTrack& track, const CheckLimits& limits, PlanSummary& summary);
