#pragma once

#include <vector>

#include "ride/item_route.h"

class RideNetwork;

// A way through one item told by the item's number and by the places of its
// entry and exit among the item's ends (-1: none), with its length: enough to
// find the same way again in a network built anew after the layout changed
// (a reload numbers the ends afresh).
struct RouteStep {
    int item = 0;
    int entry = -1;
    int exit = -1;
    double length = 0.0;
};

std::vector<RouteStep> routeSteps(const std::vector<ItemRoute>& route, const RideNetwork& network);

// The ways of the steps in a network; of several ways between the same ends,
// the one nearest in length. Empty when an item or a way is gone.
std::vector<ItemRoute> routeOfSteps(const std::vector<RouteStep>& steps, const RideNetwork& network);

inline bool operator==(const RouteStep& a, const RouteStep& b)
{
    return a.item == b.item && a.entry == b.entry && a.exit == b.exit;
}
