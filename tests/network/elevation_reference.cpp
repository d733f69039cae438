/*
 * A plain form of the elevation method, used to check the solver. referenceSolveFrom runs a
 * shortest-path search from one end through ends without a height, stopping at each end with a
 * known height. It keeps the steepest of those as a grade (height difference over distance) and
 * returns the path with heights interpolated along it. referenceSolveElevations searches from
 * every known end each round, fixes the steepest path found, and repeats until no search reaches
 * another known end. Ends still unknown then take, level, the height of the known end their own
 * steepest search reaches.
 */
#include "elevation_reference.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>

ElevationPath referenceSolveFrom(const std::vector<EndPoint>& ends, int s)
{
    using Entry = std::pair<double, int>;
    // Both the best distance to each end and the end it was reached from.
    std::map<int, std::pair<double, int>> recorded; // end -> (distance, previous)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    std::priority_queue<Entry> candidates;
    const auto known = [&](int e) { return ends[e].elevationDefined; };
    const auto z = [&](int e) { return ends[e].position.z; };

    recorded[s] = {0.0, -1};
    queue.push({0.0, s});
    while (!queue.empty()) {
        const auto [d, u] = queue.top();
        queue.pop();
        // A heap entry older than a shorter distance found since is skipped.
        if (d > recorded[u].first)
            continue;
        // A known end other than the start ends a path: it becomes a candidate and is not searched
        // through.
        if (known(u) && u != s) {
            candidates.push({std::fabs(z(u) - z(s)) / recorded[u].first, u});
            continue;
        }
        for (const auto& [v, w] : ends[u].neighbours) {
            const auto it = recorded.find(v);
            // Only a strictly longer route is refused; an equal one replaces the previous end it
            // came from.
            if (it != recorded.end() && d + w > it->second.first)
                continue;
            // Because known ends are only searched from when they are the start, this refuses
            // direct links from a known start to a known end. Such an end must be reached through
            // unknown ends.
            if (known(v) && known(u))
                continue;
            recorded[v] = {d + w, u};
            queue.push({d + w, v});
        }
    }
    ElevationPath result;
    if (candidates.empty())
        return result;
    // The max-heap top is the steepest grade; equal grades go to the larger end index.
    const auto [grade, c] = candidates.top();
    // The signed slope lets the path climb or fall. From an unknown start it is 0, and heights
    // along the path stay at the start's stored z.
    const double slope = known(s) ? (z(c) - z(s)) / recorded[c].first : 0.0;
    // Walking back through the recorded predecessors and inserting at the front gives the path
    // from s to c. Each height is its distance times the slope plus z(s).
    for (int n = c; n != -1; n = recorded[n].second)
        result.path.insert(result.path.begin(), {n, recorded[n].first * slope + z(s)});
    result.grade = grade;
    return result;
}

void referenceSolveElevations(std::vector<EndPoint>& ends)
{
    const int count = static_cast<int>(ends.size());
    std::vector<int> defined;
    for (int i = 0; i < count; ++i)
        if (ends[i].elevationDefined)
            defined.push_back(i);
    if (defined.empty())
        return;

    for (;;) {
        ElevationPath best;
        bool first = true;
        for (int s : defined) {
            ElevationPath r = referenceSolveFrom(ends, s);
            // Equal grades go to the lexicographically larger path.
            if (first || r.grade > best.grade || (r.grade == best.grade && best.path < r.path))
                best = r;
            first = false;
        }
        // The grade is below zero only when no search reached a known end; then nothing remains to
        // fix.
        if (!(best.grade >= 0))
            break;
        for (const auto& [n, h] : best.path) {
            ends[n].elevationDefined = true;
            // Heights are stored at single precision, as the solver stores them.
            ends[n].position.z = static_cast<double>(static_cast<float>(h));
            defined.push_back(n);
        }
        // The path starts at an end already defined, so duplicates are removed.
        std::sort(defined.begin(), defined.end());
        defined.erase(std::unique(defined.begin(), defined.end()), defined.end());
    }

    for (int i = 0; i < count; ++i) {
        if (ends[i].elevationDefined)
            continue;
        const ElevationPath r = referenceSolveFrom(ends, i);
        if (!(r.grade >= 0))
            continue;
        // The path ends at the known end that was found, and every end on it takes that end's
        // height, level.
        const double z = static_cast<double>(static_cast<float>(ends[r.path.back().first].position.z));
        for (const auto& [n, h] : r.path) {
            ends[n].elevationDefined = true;
            ends[n].position.z = z;
        }
    }
}
