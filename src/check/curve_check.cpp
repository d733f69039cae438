/*
 * Reports the tightest arc of each curve or Cornu item. Each item's segment list is walked to find
 * the arc with the smallest absolute radius. The summary is updated with the tightest radius over
 * the whole layout, and a problem is added where an item's tightest radius falls below the
 * minimum.
 */
#include "check/curve_check.h"

#include <cmath>

#include "check/check_limits.h"
#include "check/plan_track.h"
#include "track/cornu.h"
#include "track/curve.h"
#include "track/curved_track.h"

namespace {

struct Tightest {
    double radius = 0.0;
    Point3 where;
    bool found = false;
};

// Follows the next links from the first segment. Only CurvedTrack segments count, and the sign of
// the radius is dropped. The place reported is the arc's middle.
Tightest tightestArc(const TurnOutItem* segments)
{
    Tightest t;
    for (const TurnOutItem* s = segments; s; s = s->next)
        if (const auto* arc = dynamic_cast<const CurvedTrack*>(s))
            if (!t.found || std::fabs(arc->radius) < t.radius)
                t = {std::fabs(arc->radius), arc->middle, true};
    return t;
}

} // namespace

std::vector<PlanProblem> checkCurves(const PlanTrack& track, const CheckLimits& limits, PlanSummary& summary)
{
    std::vector<PlanProblem> problems;
    for (const TrackItemInfo& info : track.items()) {
        Tightest t;
        if (const auto* curve = dynamic_cast<const Curve*>(info.item))
            t = tightestArc(curve->segments);
        else if (const auto* cornu = dynamic_cast<const Cornu*>(info.item))
            t = tightestArc(cornu->segments);
        // Items with no arcs are skipped. The negated test also skips a zero radius and a NaN
        // radius.
        if (!t.found || !(t.radius > 0.0))
            continue;
        if (t.radius < summary.tightestRadius) {
            summary.tightestRadius = t.radius;
            summary.tightestItem = info.number;
        }
        // The problem records the radius found and the limit it is held to.
        if (limits.minRadius > 0.0 && t.radius < limits.minRadius)
            problems.push_back(
                {ProblemKind::TightCurve, {info.number}, t.where, t.radius, limits.minRadius, 0.0});
    }
    return problems;
}
