/*
 * Gives the ride a lazily filled cache of each item's routes plus neighbour lookups over the
 * shared end table. routesOf works out an item's routes on first request, appends their reverses
 * and keeps them in a mutable map, so const callers can fill the cache. routesFrom hands out
 * pointers into that cache. chooseRoute picks among candidate routes.
 */
#include "ride/ride_network.h"

#include <cmath>

#include "base/layout_tables.h"
#include "track/track_obj.h"

RideNetwork::RideNetwork(const LayoutTables& tables) : tables(tables) {}

const CTrackObj* RideNetwork::item(int number) const
{
    const auto it = tables.itemsByNumber.find(number);
    return it == tables.itemsByNumber.end() ? nullptr : dynamic_cast<const CTrackObj*>(it->second);
}

const std::vector<ItemRoute>& RideNetwork::routesOf(int number) const
{
    const auto known = routes.find(number);
    if (known != routes.end())
        return known->second;
    // The entry is made before computing, so an unknown number also caches an empty list. The
    // returned reference stays valid because map nodes never move.
    std::vector<ItemRoute>& list = routes[number];
    if (const CTrackObj* t = item(number)) {
        list = itemRoutes(*t, tables);
        const std::size_t oneWay = list.size();
        // oneWay is fixed before appending, so only the original routes are reversed. Routes with
        // exitEnd -1 get no reverse, because they have no end to enter by.
        for (std::size_t i = 0; i < oneWay; ++i)
            if (list[i].exitEnd >= 0)
                list.push_back(list[i].reversed());
    }
    return list;
}

std::vector<const ItemRoute*> RideNetwork::routesFrom(int number, int end) const
{
    std::vector<const ItemRoute*> out;
    for (const ItemRoute& r : routesOf(number))
        if (r.entryEnd == end)
            out.push_back(&r);
    return out;
}

int RideNetwork::itemAcross(int end, int fromItem) const
{
    if (end < 0 || static_cast<std::size_t>(end) >= tables.endPoints.size())
        return 0;
    const EndPoint& r = tables.endPoints[static_cast<std::size_t>(end)];
    // An other value of zero or less means nothing is joined at this end.
    if (r.other <= 0)
        return 0;
    int across = 0;
    // The end records two items, and the one across is whichever is not fromItem. If neither is
    // fromItem, the result stays 0.
    if (r.owner == fromItem)
        across = r.other;
    else if (r.other == fromItem)
        across = r.owner;
    return item(across) ? across : 0;
}

const ItemRoute* chooseRoute(const std::vector<const ItemRoute*>& routes, RouteChoice choice)
{
    const ItemRoute* straight = nullptr;
    // Curvatures within 1e-6 count as equal, and then the smaller absolute turn wins.
    for (const ItemRoute* r : routes)
        if (!straight || r->curvature() < straight->curvature() - 1e-6 ||
            (std::fabs(r->curvature() - straight->curvature()) <= 1e-6 &&
             std::fabs(r->turn()) < std::fabs(straight->turn())))
            straight = r;
    if (!straight || choice == RouteChoice::Straight)
        return straight;
    // Left is a turn against the clock: a falling heading.
    const double sign = choice == RouteChoice::Left ? -1.0 : 1.0;
    const ItemRoute* best = straight;
    // A route must turn more than 1 degree further in the chosen sense to replace the current
    // best. For example, Right among turns 0, 15 and -15 gives 15, and with no route turning right
    // the straight one is returned.
    for (const ItemRoute* r : routes)
        if (sign * r->turn() > sign * best->turn() + 1.0)
            best = r;
    return best;
}
