/*
 * Converts a route of item ways into steps that name each way's entry and exit by their position
 * in the item's list of ends. It also converts back, by picking among a network's ways for the
 * item the one with the same ends and the nearest length. Both directions return an empty vector
 * as soon as one item number is not in the network.
 */
#include "check/route_steps.h"

#include <algorithm>
#include <cmath>

#include "ride/ride_network.h"
#include "track/track_obj.h"

namespace {

// Finds where the end number sits in the item's list of ends. A negative end, or one the item
// lacks, gives -1, so a way with no entry or exit keeps -1 as its place.
int placeOf(const CTrackObj& item, int end)
{
    if (end < 0)
        return -1;
    const auto it = std::find(item.ends.begin(), item.ends.end(), end);
    return it == item.ends.end() ? -1 : static_cast<int>(it - item.ends.begin());
}

// The inverse of placeOf: a place out of range, including -1, gives end -1, which matches a way
// whose end is also none.
int endAt(const CTrackObj& item, int place)
{
    return place >= 0 && place < static_cast<int>(item.ends.size())
               ? item.ends[static_cast<std::size_t>(place)]
               : -1;
}

} // namespace

std::vector<RouteStep> routeSteps(const std::vector<ItemRoute>& route, const RideNetwork& network)
{
    std::vector<RouteStep> steps;
    for (const ItemRoute& way : route) {
        const CTrackObj* item = network.item(way.item);
        // One missing item voids the whole route, so the steps never skip an item.
        if (!item)
            return {};
        steps.push_back({way.item, placeOf(*item, way.entryEnd), placeOf(*item, way.exitEnd), way.length()});
    }
    return steps;
}

std::vector<ItemRoute> routeOfSteps(const std::vector<RouteStep>& steps, const RideNetwork& network)
{
    std::vector<ItemRoute> route;
    for (const RouteStep& step : steps) {
        const CTrackObj* item = network.item(step.item);
        if (!item)
            return {};
        const int entry = endAt(*item, step.entry), exit = endAt(*item, step.exit);
        const ItemRoute* best = nullptr;
        // Only a strictly smaller length difference replaces best, so ties keep the first way
        // found. For example, with a step length of 10.0, ways of length 10.2 and 9.8 both differ
        // by 0.2, and the first one stays.
        for (const ItemRoute& way : network.routesOf(step.item))
            if (way.entryEnd == entry && way.exitEnd == exit &&
                (!best || std::fabs(way.length() - step.length) < std::fabs(best->length() - step.length)))
                best = &way;
        if (!best)
            return {};
        route.push_back(*best);
    }
    return route;
}
