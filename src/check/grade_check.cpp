/*
 * Finds items steeper than the grade limit and groups the steep items that are joined to each
 * other into stretches, using a union-find. Each stretch is reported once, with its items in track
 * order, the sum of their runs and its steepest grade. The steepest grade of the whole plan is
 * also recorded in the summary. A second pass compares the grades arriving at and leaving each
 * join, as seen by a train passing through it.
 */
#include "check/grade_check.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <numeric>

#include "base/layout_tables.h"
#include "check/check_limits.h"
#include "check/plan_track.h"
#include "check/track_joins.h"
#include "track/track_obj.h"

namespace {

// Grades are compared in percent with a margin for the rounding of heights
// held at single precision.
constexpr double percentMargin = 1e-6;

// Union-find over item indices; root halves the path as it climbs, so repeated lookups stay short.
class Stretches {
public:
    explicit Stretches(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    std::size_t root(std::size_t i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    }
    // The root of a goes under the root of b; joining two items already in one set changes
    // nothing.
    void join(std::size_t a, std::size_t b) { parent[root(a)] = root(b); }

private:
    std::vector<std::size_t> parent;
};

// The steepest way of an item.
const TrackWay* steepestWay(const TrackItemInfo& info)
{
    // Null when the item has no ways; checkGrades calls this only for steep items, and an item can
    // be steep only if it has ways.
    const TrackWay* best = nullptr;
    for (const TrackWay& w : info.ways)
        if (!best || std::fabs(w.grade()) > std::fabs(best->grade()))
            best = &w;
    return best;
}

// The items of a stretch in the order the track runs, starting at an item
// with a single neighbour in the stretch when there is one.
std::vector<int> inTrackOrder(const PlanTrack& track, std::vector<int> members)
{
    // Sorted so the neighbour lambda can test membership with binary_search.
    std::sort(members.begin(), members.end());
    auto neighbours = [&](int item) {
        std::vector<int> out;
        for (int e : track.find(item)->item->ends) {
            // A zero result means nothing lies across that end.
            const int across = itemAcross(track, e, item);
            if (across && std::binary_search(members.begin(), members.end(), across))
                out.push_back(across);
        }
        return out;
    };
    // If no member has one neighbour or fewer, as in a closed loop, the walk starts at the lowest
    // item number.
    int first = members.front();
    for (int m : members)
        if (neighbours(m).size() <= 1) {
            first = m;
            break;
        }
    std::vector<int> order;
    std::map<int, bool> seen;
    std::deque<int> queue{first};
    seen[first] = true;
    // Breadth-first from the start item. On a plain line this gives the run order; on a branching
    // stretch, items come in order of their hop count from the start.
    while (!queue.empty()) {
        const int item = queue.front();
        queue.pop_front();
        order.push_back(item);
        for (int n : neighbours(item))
            if (!seen[n]) {
                seen[n] = true;
                queue.push_back(n);
            }
    }
    return order;
}

} // namespace

std::vector<PlanProblem> checkGrades(const PlanTrack& track, const CheckLimits& limits, PlanSummary& summary)
{
    const auto& items = track.items();
    std::vector<bool> steep(items.size(), false);
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!items[k].heightsKnown || items[k].ways.empty())
            continue;
        const double percent = items[k].steepestGrade() * 100.0;
        // Only a strictly steeper item replaces the current one, so among equal grades the first
        // in number order stays.
        if (percent > summary.steepestGrade) {
            summary.steepestGrade = percent;
            summary.steepestItem = items[k].number;
        }
        // The margin stops a grade equal to the limit, but off by rounding, from counting as
        // steep.
        steep[k] = percent > limits.maxGrade + percentMargin;
    }
    // Join pointers point into items, so the pointer difference is the item's index.
    auto indexOf = [&](const TrackItemInfo* info) { return static_cast<std::size_t>(info - items.data()); };
    Stretches stretches(items.size());
    for (const TrackJoin& j : trackJoins(track))
        if (steep[indexOf(j.from)] && steep[indexOf(j.to)])
            stretches.join(indexOf(j.from), indexOf(j.to));
    // A stretch is keyed by its root index, and the map orders the groups by that index.
    std::map<std::size_t, std::vector<int>> groups;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (steep[k])
            groups[stretches.root(k)].push_back(items[k].number);

    std::vector<PlanProblem> problems;
    for (const auto& [root, members] : groups) {
        PlanProblem p;
        p.kind = ProblemKind::Grade;
        p.items = inTrackOrder(track, members);
        p.limit = limits.maxGrade;
        for (int number : p.items) {
            const TrackWay* way = steepestWay(*track.find(number));
            // The stretch length is the sum of each member's steepest-way run. The place is the
            // midpoint, along the track, of the steepest way found.
            p.length += way->run;
            const double percent = std::fabs(way->grade()) * 100.0;
            if (percent > p.value) {
                p.value = percent;
                p.where = way->route.at(way->length / 2.0).position;
            }
        }
        problems.push_back(std::move(p));
    }
    return problems;
}

std::vector<PlanProblem> checkGradeChanges(const PlanTrack& track, const CheckLimits& limits)
{
    std::vector<PlanProblem> problems;
    for (const TrackJoin& j : trackJoins(track)) {
        if (!j.from->heightsKnown || !j.to->heightsKnown)
            continue;
        // Travelling from one item into the other: the grades of the ways
        // that arrive at the end and of those that leave it.
        std::vector<double> arriving, leaving;
        // A way that exits at the join runs towards it, so its grade is kept; a way that enters
        // there is travelled backwards, so its grade is negated.
        for (const TrackWay& w : j.from->ways) {
            if (w.route.exitEnd == j.end)
                arriving.push_back(w.grade());
            if (w.route.entryEnd == j.end)
                arriving.push_back(-w.grade());
        }
        for (const TrackWay& w : j.to->ways) {
            if (w.route.entryEnd == j.end)
                leaving.push_back(w.grade());
            if (w.route.exitEnd == j.end)
                leaving.push_back(-w.grade());
        }
        // The largest difference over every arriving and leaving pair is kept. Arriving at +2% and
        // leaving at -1% gives |-0.01 - 0.02| * 100 = 3. With no pairs the change stays 0.
        double change = 0.0;
        for (double a : arriving)
            for (double l : leaving)
                change = std::max(change, std::fabs(l - a) * 100.0);
        if (change > limits.gradeChange + percentMargin)
            problems.push_back({ProblemKind::GradeChange,
                                {j.from->number, j.to->number},
                                track.tables().endPoints[static_cast<std::size_t>(j.end)].position,
                                change,
                                limits.gradeChange,
                                0.0});
    }
    return problems;
}
