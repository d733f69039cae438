/*
 * Finds the shortest way along the track between two items and turns it into a height profile.
 * routeBetween runs Dijkstra over the ways through items, then heightProfile lays those ways end
 * to end. Each way adds height points, a span with its grade, and marks for the check's problems
 * that lie on the route. heightAt interpolates between the points and is used to set the heights
 * of the marks.
 */
#include "check/height_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>

#include "check/plan_geometry.h"
#include "ride/ride_network.h"

std::vector<ItemRoute> routeBetween(const RideNetwork& network, int fromItem, int toItem)
{
    // Shortest ways over the ways through items: a way leads on to every way
    // of the next item that starts at its exit end.
    using Entry = std::pair<double, const ItemRoute*>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    std::map<const ItemRoute*, double> best;
    std::map<const ItemRoute*, const ItemRoute*> previous;
    // Each way of the first item is a start, costed at its full length. The goal way's length also
    // counts, so a whole-route length is compared.
    for (const ItemRoute& w : network.routesOf(fromItem)) {
        best[&w] = w.length();
        queue.push({w.length(), &w});
    }
    const ItemRoute* goal = nullptr;
    while (!queue.empty()) {
        const auto [d, way] = queue.top();
        queue.pop();
        // A stale queue entry, left over after a shorter reach was found.
        if (d > best[way])
            continue;
        // The first goal way taken from the queue has the shortest reach. When fromItem equals
        // toItem, this is the first way popped.
        if (way->item == toItem) {
            goal = way;
            break;
        }
        const int next = way->exitEnd >= 0 ? network.itemAcross(way->exitEnd, way->item) : 0;
        if (!next)
            continue;
        // Only ways of the next item that start at the end this way leaves by can follow it.
        for (const ItemRoute* w : network.routesFrom(next, way->exitEnd)) {
            const double reach = d + w->length();
            const auto known = best.find(w);
            if (known != best.end() && known->second <= reach)
                continue;
            best[w] = reach;
            previous[w] = way;
            queue.push({reach, w});
        }
    }
    std::vector<ItemRoute> route;
    // Walks back through the previous links from the goal; with no goal the route stays empty.
    for (const ItemRoute* w = goal; w; w = previous.count(w) ? previous[w] : nullptr)
        route.push_back(*w);
    std::reverse(route.begin(), route.end());
    return route;
}

double HeightProfile::heightAt(double distance) const
{
    if (points.empty())
        return 0.0;
    // After is the first point at or beyond the distance. Distances outside the profile take the
    // height of the nearest end point.
    const auto after = std::lower_bound(points.begin(), points.end(), distance,
                                        [](const ProfilePoint& p, double d) { return p.distance < d; });
    if (after == points.begin())
        return points.front().height;
    if (after == points.end())
        return points.back().height;
    const ProfilePoint& a = *(after - 1);
    const double span = after->distance - a.distance;
    // Points (0, 10) and (4, 12) at distance 1 give 10 + 2 * 1 / 4 = 10.5. Two points at one
    // distance return the later height.
    return span > 0.0 ? a.height + (after->height - a.height) * (distance - a.distance) / span
                      : after->height;
}

namespace {

// The run (plan length) of a way and where its pieces meet.
double layOut(const ItemRoute& way, double start, std::vector<ProfilePoint>& points)
{
    double at = start;
    for (const RidePiece& piece : way.pieces) {
        // Only the profile's very first point is a piece start; after that, each way continues
        // from the previous way's last point.
        if (points.empty())
            points.push_back({at, piece.start().z});
        at += piece.length();
        points.push_back({at, piece.end().z});
    }
    return at;
}

// The distances along a way where it passes a point of the plan within
// `reach`: the nearest place of each pass (a helix passes the same point once
// a turn).
std::vector<double> passesNear(const ItemRoute& way, const Point3& p, double reach)
{
    const double length = way.length();
    // Samples roughly every 0.25 along the way. A length of 1 gives 4 steps, at 0, 0.25, 0.5, 0.75
    // and 1.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.25)));
    std::vector<double> passes;
    double bestAlong = 0.0, bestOff = std::numeric_limits<double>::infinity();
    // The extra step past the end is forced out of reach, so a pass still open at the way's end is
    // closed and recorded.
    for (int i = 0; i <= steps + 1; ++i) {
        const double d = length * i / steps;
        const double off = i <= steps ? planDistance2(way.at(d).position, p) : reach + 1.0;
        // A run of samples within reach is one pass, and its nearest sample is kept; the first
        // sample out of reach closes it.
        if (off <= reach) {
            if (off < bestOff)
                bestAlong = d, bestOff = off;
        } else if (std::isfinite(bestOff)) {
            passes.push_back(bestAlong);
            bestOff = std::numeric_limits<double>::infinity();
        }
    }
    return passes;
}

bool onRoute(const std::vector<int>& items, int item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

} // namespace

HeightProfile heightProfile(const std::vector<ItemRoute>& route, const PlanCheck& check)
{
    HeightProfile profile;
    double at = 0.0;
    for (const ItemRoute& way : route) {
        const double start = at;
        at = layOut(way, start, profile.points);
        const double rise =
            way.pieces.empty() ? 0.0 : way.pieces.back().end().z - way.pieces.front().start().z;
        // The horizontal run comes from the way's length and its rise. A length of 100 with a rise
        // of 6 gives a run of 99.82 and a grade of 6.01%.
        const double run = std::sqrt(std::max(0.0, (at - start) * (at - start) - rise * rise));
        profile.spans.push_back({way.item, start, at, run > 0.0 ? rise / run * 100.0 : 0.0});
    }
    for (const PlanProblem& p : check.problems) {
        // A problem is marked once for every span whose item it concerns.
        for (std::size_t k = 0; k < route.size(); ++k) {
            const ProfileSpan& span = profile.spans[k];
            if (!onRoute(p.items, span.item))
                continue;
            std::vector<double> at;
            if (p.kind == ProblemKind::Grade) {
                at.push_back((span.from + span.to) / 2.0);
            } else if (p.kind == ProblemKind::Clearance || p.kind == ProblemKind::SameHeight) {
                // Where the route passes the problem's place, within a track
                // width or so.
                for (double along : passesNear(route[k], p.where, 2.0))
                    at.push_back(span.from + along);
            } else if (p.kind == ProblemKind::GradeChange && k + 1 < route.size() &&
                       onRoute(p.items, route[k + 1].item) && route[k].exitEnd >= 0) {
                at.push_back(span.to);
            }
            for (double d : at)
                profile.marks.push_back({p.kind, {d, profile.heightAt(d)}, p.value, p.items});
        }
    }
    // std::sort is not stable, so marks at the same distance keep no fixed order.
    std::sort(profile.marks.begin(), profile.marks.end(),
              [](const ProfileMark& a, const ProfileMark& b) { return a.at.distance < b.at.distance; });
    return profile;
}
