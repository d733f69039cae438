#pragma once

#include <vector>

#include "check/plan_problem.h"

class PlanTrack;
struct CheckLimits;

// Finds where two tracks cross or pass within one track width in plan and
// compares their rail-top heights there: a clearance problem when they lie
// closer than the clearance plus the deck, a same-height problem when two
// items lie within `sameHeight` of each other. Places that the network joins
// within a short run of track (a joint, a turnout's two ways) are the same
// track, not a crossing. One problem per pair of items (or per item passing
// over itself), at the place of its smallest separation; the smallest
// separation of all goes into the summary.
std::vector<PlanProblem> checkClearances(const PlanTrack& track, const CheckLimits& limits,
                                         PlanSummary& summary);

// How far along the track two places may lie and still count as one stretch
// of track, for track of the given width.
double sameTrackReach(double width);
