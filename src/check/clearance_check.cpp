/*
 * Finds the closest vertical approach of track items that pass over one another in plan. Each
 * polyline segment (chord) of every item with known heights is boxed and filed in a grid. Each
 * pair of chords that shares a cell and has overlapping boxes is compared once. ClearanceSearch
 * keeps the smallest height difference for each pair of items, ignoring places joined by a short
 * run of track. checkClearances then turns each pair into at most one problem and updates the
 * summary.
 */
#include "check/clearance_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>

#include "check/check_limits.h"
#include "check/network_distance.h"
#include "check/plan_geometry.h"
#include "check/plan_track.h"

namespace {

// One segment of a way's polyline: the item index, the way and the first point of the segment,
// with a plan box padded by half the widest track.
struct Chord {
    int item;
    int way;
    int index;
    double minX, minY, maxX, maxY;
};

// The grid of chords: each chord is filed in every cell its box (widened by
// half the widest track) touches, so that two chords close enough to matter
// share a cell.
class ChordGrid {
public:
    explicit ChordGrid(double cell) : cell(cell) {}

    std::int64_t cellOf(double x, double y) const { return key(index(x), index(y)); }

    void add(int chord, const Chord& c)
    {
        for (std::int64_t ix = index(c.minX); ix <= index(c.maxX); ++ix)
            for (std::int64_t iy = index(c.minY); iy <= index(c.maxY); ++iy)
                cells[key(ix, iy)].push_back(chord);
    }

    std::unordered_map<std::int64_t, std::vector<int>> cells;

private:
    // Floor keeps negative coordinates in their own cells. For example, with a cell of 4, -0.5 is
    // in cell -1, not 0.
    std::int64_t index(double v) const { return static_cast<std::int64_t>(std::floor(v / cell)); }
    // Puts the x index in the high 32 bits and the low 32 bits of the y index in the low half.
    static std::int64_t key(std::int64_t ix, std::int64_t iy) { return (ix << 32) ^ (iy & 0xffffffffLL); }
    double cell;
};

// The lowest approach found so far for one pair of items, and the limit it is held to.
struct Closest {
    double separation = std::numeric_limits<double>::infinity();
    Point3 where;
    double limit = 0.0;
};

class ClearanceSearch {
public:
    ClearanceSearch(const PlanTrack& track, const CheckLimits& limits, double widest)
        : track(track), limits(limits), network(track.tables(), sameTrackReach(widest))
    {
    }

    // Items are stored by index in track.items(). Chord i of a way runs from points[i] to points[i
    // + 1].
    void compare(const Chord& a, const Chord& b)
    {
        const TrackItemInfo& ia = track.items()[static_cast<std::size_t>(a.item)];
        const TrackItemInfo& ib = track.items()[static_cast<std::size_t>(b.item)];
        // Two different ways of the same item, such as a turnout's routes, are never compared with
        // each other.
        if (a.item == b.item && a.way != b.way)
            return;
        if (!ia.heightsKnown || !ib.heightsKnown)
            return;
        const TrackWay& wa = ia.ways[static_cast<std::size_t>(a.way)];
        const TrackWay& wb = ib.ways[static_cast<std::size_t>(b.way)];
        const std::size_t i = static_cast<std::size_t>(a.index), j = static_cast<std::size_t>(b.index);
        const double width = std::max(ia.width, ib.width);
        for (const PlanNearest& n :
             facingPoints(wa.points[i], wa.points[i + 1], wb.points[j], wb.points[j + 1])) {
            // Nearest pairs further apart in plan than the wider of the two tracks are not a
            // crossing.
            if (n.distance > width)
                continue;
            // s and t are fractions along each chord. They interpolate the distance along the way
            // at the nearest points.
            const double alongA = wa.along[i] + (wa.along[i + 1] - wa.along[i]) * n.s;
            const double alongB = wb.along[j] + (wb.along[j + 1] - wb.along[j]) * n.t;
            if (sameTrack(a, wa, alongA, b, wb, alongB, sameTrackReach(width)))
                continue;
            const Point3 pa = lerp3(wa.points[i], wa.points[i + 1], n.s);
            const Point3 pb = lerp3(wb.points[j], wb.points[j + 1], n.t);
            note(ia, ib, pa, pb);
        }
    }

    std::map<std::pair<int, int>, Closest> closest;

private:
    void note(const TrackItemInfo& ia, const TrackItemInfo& ib, const Point3& pa, const Point3& pb)
    {
        // Only the height difference counts; the plan distance has already been checked.
        const double separation = std::fabs(pa.z - pb.z);
        // The key puts the lower item number first, so both orders of a pair share one entry. An
        // item passing over itself has both numbers the same.
        Closest& c = closest[{std::min(ia.number, ib.number), std::max(ia.number, ib.number)}];
        if (separation < c.separation) {
            c.separation = separation;
            c.where = {(pa.x + pb.x) / 2.0, (pa.y + pb.y) / 2.0, (pa.z + pb.z) / 2.0};
            // The limit uses the larger clearance of the two items plus the deck thickness.
            c.limit = std::max(ia.clearance, ib.clearance) + limits.deck;
        }
    }

    // Two places on the track that the network joins within `reach`.
    bool sameTrack(const Chord& a, const TrackWay& wa, double alongA, const Chord& b, const TrackWay& wb,
                   double alongB, double reach)
    {
        // The same way within reach along its own length is one stretch of track.
        if (a.item == b.item && a.way == b.way && std::fabs(alongA - alongB) <= reach)
            return true;
        // Gives each end of the way with its distance from the place: the entry end at alongA, the
        // exit end at the rest of the length. An end number below zero means there is no end to
        // follow.
        const std::pair<int, double> endsA[] = {{wa.route.entryEnd, alongA},
                                                {wa.route.exitEnd, wa.length - alongA}};
        const std::pair<int, double> endsB[] = {{wb.route.entryEnd, alongB},
                                                {wb.route.exitEnd, wb.length - alongB}};
        for (const auto& [ea, da] : endsA) {
            if (ea < 0 || da > reach)
                continue;
            for (const auto& [eb, db] : endsB)
                if (eb >= 0 && da + db <= reach && da + network.between(ea, eb) + db <= reach)
                    return true;
        }
        return false;
    }

    const PlanTrack& track;
    const CheckLimits& limits;
    NetworkDistance network;
};

} // namespace

// At least 24 in, or 25 track widths when that is more. For example, a width of 1.5 gives 37.5.
double sameTrackReach(double width)
{
    return std::max(24.0, 25.0 * width);
}

std::vector<PlanProblem> checkClearances(const PlanTrack& track, const CheckLimits& limits,
                                         PlanSummary& summary)
{
    double widest = 0.0;
    for (const TrackItemInfo& info : track.items())
        widest = std::max(widest, info.width);
    // Every box is padded by half the widest track, so chords within one width in plan have
    // overlapping boxes.
    const double half = widest / 2.0;
    std::vector<Chord> chords;
    for (std::size_t k = 0; k < track.items().size(); ++k) {
        const TrackItemInfo& info = track.items()[k];
        if (!info.heightsKnown)
            continue;
        for (std::size_t w = 0; w < info.ways.size(); ++w) {
            const std::vector<Point3>& p = info.ways[w].points;
            for (std::size_t i = 0; i + 1 < p.size(); ++i)
                chords.push_back({static_cast<int>(k), static_cast<int>(w), static_cast<int>(i),
                                  std::min(p[i].x, p[i + 1].x) - half, std::min(p[i].y, p[i + 1].y) - half,
                                  std::max(p[i].x, p[i + 1].x) + half, std::max(p[i].y, p[i + 1].y) + half});
        }
    }
    // Cells are at least 4 in wide, or twice the widest track. For example, a widest track of 3
    // gives 6 in cells.
    ChordGrid grid(std::max(4.0, 2.0 * widest));
    for (std::size_t c = 0; c < chords.size(); ++c)
        grid.add(static_cast<int>(c), chords[c]);

    ClearanceSearch search(track, limits, widest);
    for (const auto& [cellKey, list] : grid.cells) {
        for (std::size_t x = 0; x < list.size(); ++x) {
            const Chord& a = chords[static_cast<std::size_t>(list[x])];
            for (std::size_t y = x + 1; y < list.size(); ++y) {
                const Chord& b = chords[static_cast<std::size_t>(list[y])];
                // lowX and lowY are the lower-left corner of the overlap of the two boxes. That
                // corner lies inside both boxes, so both chords are filed in its cell.
                const double lowX = std::max(a.minX, b.minX), lowY = std::max(a.minY, b.minY);
                if (lowX > std::min(a.maxX, b.maxX) || lowY > std::min(a.maxY, b.maxY))
                    continue;
                // A pair of chords is compared once: in the cell of its boxes'
                // common corner.
                if (grid.cellOf(lowX, lowY) != cellKey)
                    continue;
                search.compare(a, b);
            }
        }
    }

    std::vector<PlanProblem> problems;
    for (const auto& [pair, c] : search.closest) {
        // The smallest separation of all pairs goes into the summary, including pairs that raise
        // no problem.
        if (c.separation < summary.smallestClearance) {
            summary.smallestClearance = c.separation;
            summary.smallestClearanceItems = {pair.first, pair.second};
        }
        std::vector<int> items{pair.first};
        if (pair.second != pair.first)
            items.push_back(pair.second);
        // A same-height problem applies only to two different items, and it takes the place of a
        // clearance problem for that pair.
        if (pair.first != pair.second && c.separation < limits.sameHeight)
            problems.push_back(
                {ProblemKind::SameHeight, items, c.where, c.separation, limits.sameHeight, 0.0});
        else if (c.separation < c.limit)
            problems.push_back({ProblemKind::Clearance, items, c.where, c.separation, c.limit, 0.0});
    }
    return problems;
}
