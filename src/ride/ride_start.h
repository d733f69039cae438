#pragma once

#include <functional>
#include <optional>

#include "ride/ride_network.h"

// Where a ride on an item begins: the way through it and the distance along.
struct RideStart {
    const ItemRoute* route = nullptr;
    double distance = 0.0;
};

// A ride on an item starting near a point the user pointed at, heading away
// from the end nearer to it: `closeness` tells how far a layout point is from
// the pointer (in any measure, for example window pixels). The way is the
// straight one among those leaving that end; the distance is that of the
// point of the way nearest to the pointer. None when the item has no way.
std::optional<RideStart> rideStartNear(const RideNetwork& network, int item,
                                       const std::function<double(const Point3&)>& closeness);
