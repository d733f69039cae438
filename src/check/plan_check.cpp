/*
 * Builds the checked track model once, runs every check on it and gathers their problems into one
 * list. Clearance, grade and curve checks also fill in the shared summary. The list is then sorted
 * by kind and items, and counted per kind.
 */
#include "check/plan_check.h"

#include <algorithm>

#include "check/clearance_check.h"
#include "check/curve_check.h"
#include "check/end_check.h"
#include "check/grade_check.h"
#include "check/plan_track.h"

namespace {

void append(std::vector<PlanProblem>& to, std::vector<PlanProblem> from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

} // namespace

PlanCheck checkPlan(const LayoutTables& tables, const CheckLimits& limits)
{
    // All the checks share this one model, so the ways are sampled only once.
    const PlanTrack track(tables, limits);
    PlanCheck result;
    PlanSummary& summary = result.summary;
    summary.unknownHeightEnds = track.unknownHeightEnds();
    append(result.problems, checkClearances(track, limits, summary));
    append(result.problems, checkGrades(track, limits, summary));
    append(result.problems, checkGradeChanges(track, limits));
    append(result.problems, checkGaps(track, limits));
    append(result.problems, checkKinks(track, limits));
    append(result.problems, checkCurves(track, limits, summary));
    // The sort is stable, so problems with the same kind and the same items keep the order their
    // check produced them in. Items are compared element by element.
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const PlanProblem& a, const PlanProblem& b) {
                         if (a.kind != b.kind)
                             return a.kind < b.kind;
                         return a.items < b.items;
                     });
    for (const PlanProblem& p : result.problems)
        ++summary.counts[static_cast<std::size_t>(p.kind)];
    return result;
}
