#pragma once

#include <vector>

#include "check/plan_problem.h"

class PlanTrack;
struct CheckLimits;

// Pairs of ends that are not joined, lie within the gap limit of each other
// (heights included) and face each other within the gap angle: track that
// only looks joined.
std::vector<PlanProblem> checkGaps(const PlanTrack& track, const CheckLimits& limits);

// Joined ends where the track does not run on straight: the directions of the
// two sides differ by more than the kink limit. An easement's drawn piece is
// only a stand-in for its curve, so its ends are not measured.
std::vector<PlanProblem> checkKinks(const PlanTrack& track, const CheckLimits& limits);
