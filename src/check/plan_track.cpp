/*
 * Builds the model every check works on. For each track item in the layout tables, it records
 * whether all of the item's ends have a known height, along with the width and clearance its scale
 * asks for. It also lays out each way through the item as short chords. The chords carry heights
 * and the distance along the track, and each way has a horizontal run for its grade. Items are
 * stored in the order itemsByNumber is walked, and find's binary search depends on that order
 * being ascending by number.
 */
#include "check/plan_track.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/layout_tables.h"
#include "check/check_limits.h"
#include "track/track_obj.h"

namespace {

// Lays a way's pieces out as chords short enough that a chord stays close to
// its arc.
void sample(TrackWay& way)
{
    double at = 0.0;
    way.points.push_back(way.route.pieces.empty() ? Point3{} : way.route.pieces.front().start());
    way.along.push_back(0.0);
    for (const RidePiece& piece : way.route.pieces) {
        const double length = piece.length();
        // Enough steps to keep each chord within both limits. A piece of length 7 that turns 12
        // degrees gives max(3.5, 2.4), rounded up to 4 chords of 1.75.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::max(
                                          length / maxChordLength, std::fabs(piece.turn()) / maxChordTurn))));
        for (int i = 1; i <= steps; ++i) {
            const double d = length * i / steps;
            way.points.push_back(piece.at(d).position);
            way.along.push_back(at + d);
        }
        at += length;
        const Point3 s = piece.start(), e = piece.end();
        const double rise = e.z - s.z;
        // The run is the horizontal length, found from each piece's length and rise.
        way.run += std::sqrt(std::max(0.0, length * length - rise * rise));
    }
    way.length = at;
}

double profileWidth(const LayoutTables& tables, const std::string& scale)
{
    const auto it = tables.profiles.find(scale);
    // A scale missing from the profiles uses a default-constructed ScaleProfile.
    const ScaleProfile profile = it == tables.profiles.end() ? ScaleProfile() : it->second;
    return profile.embankmentTopWidth();
}

} // namespace

double TrackWay::grade() const
{
    // The result is 0 for a way with no chord or no horizontal run, which also keeps the division
    // away from zero.
    if (points.size() < 2 || run <= 0.0)
        return 0.0;
    return (points.back().z - points.front().z) / run;
}

double TrackItemInfo::steepestGrade() const
{
    double g = 0.0;
    for (const TrackWay& w : ways)
        g = std::max(g, std::fabs(w.grade()));
    return g;
}

PlanTrack::PlanTrack(const LayoutTables& tables, const CheckLimits& limits) : tables_(tables)
{
    std::set<int> unknown;
    for (const auto& [number, entry] : tables.itemsByNumber) {
        const CTrackObj* track = dynamic_cast<const CTrackObj*>(entry);
        if (!track)
            continue;
        TrackItemInfo info;
        info.item = track;
        info.number = number;
        info.heightsKnown = true;
        // End numbers outside the tables are skipped and do not affect heightsKnown.
        for (int e : track->ends) {
            if (e < 0 || static_cast<std::size_t>(e) >= tables.endPoints.size())
                continue;
            if (!tables.endPoints[static_cast<std::size_t>(e)].elevationDefined) {
                info.heightsKnown = false;
                // A set, so an end shared by two items is counted only once in unknownHeightEnds.
                unknown.insert(e);
            }
        }
        info.width = profileWidth(tables, track->scale);
        info.clearance = limits.clearanceFor(track->scale);
        for (ItemRoute& r : itemRoutes(*track, tables)) {
            TrackWay way;
            way.route = std::move(r);
            sample(way);
            info.ways.push_back(std::move(way));
        }
        items_.push_back(std::move(info));
    }
    unknownEnds = static_cast<int>(unknown.size());
}

const TrackItemInfo* PlanTrack::find(int number) const
{
    // Binary search by number, which needs items_ to be in ascending number order.
    const auto it = std::lower_bound(items_.begin(), items_.end(), number,
                                     [](const TrackItemInfo& i, int n) { return i.number < n; });
    return it != items_.end() && it->number == number ? &*it : nullptr;
}
