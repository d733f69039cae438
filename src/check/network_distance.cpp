/*
 * Answers track distances between ends by running Dijkstra over the end-point graph of the layout
 * tables. The search stops at the bound, and the distances reached from each start end are cached
 * for later calls.
 */
#include "check/network_distance.h"

#include <limits>
#include <queue>

#include "base/layout_tables.h"

NetworkDistance::NetworkDistance(const LayoutTables& tables, double bound) : tables(tables), limit(bound) {}

double NetworkDistance::between(int from, int to)
{
    // An end is at distance 0 from itself without a search.
    if (from == to)
        return 0.0;
    const auto& near = reachFrom(from);
    const auto it = near.find(to);
    return it == near.end() ? std::numeric_limits<double>::infinity() : it->second;
}

const std::unordered_map<int, double>& NetworkDistance::reachFrom(int start)
{
    const auto known = reached.find(start);
    if (known != reached.end())
        return known->second;
    // The result is a reference into the cache. References to unordered_map values stay valid when
    // the map rehashes, so a reference returned earlier is still good.
    std::unordered_map<int, double>& dist = reached[start];
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    dist[start] = 0.0;
    queue.push({0.0, start});
    while (!queue.empty()) {
        const auto [d, u] = queue.top();
        queue.pop();
        // This skips stale queue entries and end numbers outside the tables.
        if (d > dist[u] || u < 0 || static_cast<std::size_t>(u) >= tables.endPoints.size())
            continue;
        for (const auto& [v, w] : tables.endPoints[static_cast<std::size_t>(u)].neighbours) {
            const double next = d + w;
            // Paths beyond the bound are cut off, which keeps each search local and leaves such
            // ends out of the result.
            if (next > limit)
                continue;
            const auto seen = dist.find(v);
            if (seen != dist.end() && seen->second <= next)
                continue;
            dist[v] = next;
            queue.push({next, v});
        }
    }
    return dist;
}
