/*
 * Reports open ends that lie close together and face each other, and joined ends whose two sides
 * run in different directions. For gaps, every open end goes into a square grid, so each end is
 * compared only with ends in its own cell and the eight around it. For kinks, the outward headings
 * of the ways meeting at each join are compared, and the closest pair is kept.
 */
#include "check/end_check.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "base/layout_tables.h"
#include "check/check_limits.h"
#include "check/plan_geometry.h"
#include "check/plan_track.h"
#include "check/track_joins.h"
#include "ride/ride_piece.h"
#include "track/joint.h"

namespace {

// Puts ix in the high 32 bits and iy's low 32 bits below them, so index pairs that fit in 32 bits
// get distinct keys; (1, -1) gives 0x1ffffffff.
std::int64_t cellKey(std::int64_t ix, std::int64_t iy)
{
    return (ix << 32) ^ (iy & 0xffffffffLL);
}

// The directions a track item leaves by at one of its ends, out of the item.
std::vector<double> outwardHeadings(const TrackItemInfo& info, int end)
{
    std::vector<double> out;
    for (const TrackWay& w : info.ways) {
        if (w.route.exitEnd == end)
            out.push_back(w.route.at(w.route.length()).heading);
        // A way entering at this end is turned round by 180 degrees so that it too points out of
        // the item.
        if (w.route.entryEnd == end)
            out.push_back(w.route.at(0.0).heading + 180.0);
    }
    return out;
}

} // namespace

std::vector<PlanProblem> checkGaps(const PlanTrack& track, const CheckLimits& limits)
{
    const std::vector<OpenEnd> ends = openEnds(track);
    // Cells as wide as the gap limit put any two ends within the limit in plan into the same or
    // adjacent cells; the 1e-3 floor keeps a zero limit from dividing by zero.
    const double cell = std::max(limits.gap, 1e-3);
    std::unordered_map<std::int64_t, std::vector<std::size_t>> grid;
    auto index = [&](double v) { return static_cast<std::int64_t>(std::floor(v / cell)); };
    for (std::size_t i = 0; i < ends.size(); ++i)
        grid[cellKey(index(ends[i].position.x), index(ends[i].position.y))].push_back(i);

    std::vector<PlanProblem> problems;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const OpenEnd& a = ends[i];
        const std::int64_t ix = index(a.position.x), iy = index(a.position.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = grid.find(cellKey(ix + dx, iy + dy));
                if (it == grid.end())
                    continue;
                for (std::size_t j : it->second) {
                    const OpenEnd& b = ends[j];
                    // j <= i skips an end paired with itself and reports each pair once, from the
                    // lower index.
                    if (j <= i || a.end == b.end)
                        continue;
                    // The straight-line distance is never less than the plan distance the grid was
                    // built on, so the 3x3 search misses no pair.
                    const double distance =
                        std::hypot(planDistance2(a.position, b.position), a.position.z - b.position.z);
                    // Ends that face each other have headings half a turn apart, such as 90 and
                    // 270, which makes this 0.
                    const double facing = std::fabs(wrapDegrees(a.angle - b.angle - 180.0));
                    if (distance > limits.gap || facing > limits.gapAngle)
                        continue;
                    problems.push_back({ProblemKind::Gap,
                                        {a.item, b.item},
                                        lerp3(a.position, b.position, 0.5),
                                        distance,
                                        limits.gap,
                                        0.0});
                }
            }
    }
    return problems;
}

std::vector<PlanProblem> checkKinks(const PlanTrack& track, const CheckLimits& limits)
{
    std::vector<PlanProblem> problems;
    for (const TrackJoin& j : trackJoins(track)) {
        if (dynamic_cast<const Joint*>(j.from->item) || dynamic_cast<const Joint*>(j.to->item))
            continue;
        // -1 means nothing has been measured yet. With several ways at an end, only the
        // best-matching pair counts. If either side has no way at the end, the value stays -1 and
        // nothing is reported.
        double deviation = -1.0;
        for (double a : outwardHeadings(*j.from, j.end))
            for (double b : outwardHeadings(*j.to, j.end)) {
                const double d = std::fabs(wrapDegrees(a - b - 180.0));
                if (deviation < 0.0 || d < deviation)
                    deviation = d;
            }
        if (deviation > limits.kink)
            problems.push_back({ProblemKind::Kink,
                                {j.from->number, j.to->number},
                                track.tables().endPoints[static_cast<std::size_t>(j.end)].position,
                                deviation,
                                limits.kink,
                                0.0});
    }
    return problems;
}
