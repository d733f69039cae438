#pragma once

#include <map>
#include <vector>

#include "ride/item_route.h"

class CTrackObj;
struct LayoutTables;

// Which way to take where the track divides.
enum class RouteChoice { Straight, Left, Right };

// The track network as the ride sees it: the ways through every item (worked
// out when first asked for) and the items on both sides of every shared end.
class RideNetwork {
public:
    explicit RideNetwork(const LayoutTables& tables);

    // The ways through an item in both directions; none for an unknown number.
    const std::vector<ItemRoute>& routesOf(int item) const;
    // The ways through an item that start at the given end.
    std::vector<const ItemRoute*> routesFrom(int item, int end) const;
    // The item joined to `fromItem` at an end, or 0 for an open end, an end
    // the item does not own and an end joining an unknown item.
    int itemAcross(int end, int fromItem) const;
    // The item of a number, or null.
    const CTrackObj* item(int number) const;

private:
    const LayoutTables& tables;
    mutable std::map<int, std::vector<ItemRoute>> routes;
};

// The way to take among several: the straight one (least curved, then least
// turned), or the one turning most to the left or to the right, when one
// turns that way more than the straight one does. Null when there is none.
const ItemRoute* chooseRoute(const std::vector<const ItemRoute*>& routes, RouteChoice choice);
