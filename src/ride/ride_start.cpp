#include "ride/ride_start.h"

#include <algorithm>

namespace {
// Points tried along a way when looking for the one nearest the pointer.
constexpr int samples = 256;
} // namespace

std::optional<RideStart> rideStartNear(const RideNetwork& network, int item,
                                       const std::function<double(const Point3&)>& closeness)
{
    const std::vector<ItemRoute>& ways = network.routesOf(item);
    if (ways.empty())
        return std::nullopt;
    // The end nearer the pointer: the entry of the way whose start is nearest.
    const ItemRoute* nearest = nullptr;
    double best = 0.0;
    for (const ItemRoute& r : ways) {
        const double d = closeness(r.at(0.0).position);
        if (!nearest || d < best)
            nearest = &r, best = d;
    }
    std::vector<const ItemRoute*> fromThatEnd;
    for (const ItemRoute& r : ways)
        if (r.entryEnd == nearest->entryEnd)
            fromThatEnd.push_back(&r);
    RideStart start{chooseRoute(fromThatEnd, RouteChoice::Straight), 0.0};
    const double length = start.route->length();
    best = closeness(start.route->at(0.0).position);
    for (int i = 1; i <= samples; ++i) {
        const double at = length * i / samples;
        const double d = closeness(start.route->at(at).position);
        if (d < best)
            best = d, start.distance = at;
    }
    return start;
}
