#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

struct LayoutTables;

// Track distances between ends through the network, looked for only up to a
// bound: enough to tell whether two places lie on the same stretch of track.
// What one end reaches is kept for the next question.
class NetworkDistance {
public:
    NetworkDistance(const LayoutTables& tables, double bound);

    // The shortest track distance from one end to another, or infinity
    // beyond the bound.
    double between(int from, int to);
    double bound() const { return limit; }

private:
    const std::unordered_map<int, double>& reachFrom(int end);

    const LayoutTables& tables;
    double limit;
    std::unordered_map<int, std::unordered_map<int, double>> reached;
};
