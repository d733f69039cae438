#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "mesh/outline_vertex.h"

// Which points of a closed outline (any points with plan coordinates x and
// y) Douglas and Peucker's simplification keeps: point 0, and around from it
// back to it, every point that a line through fewer kept points would miss
// by more than `tolerance`. Every point left out lies within the tolerance
// of the outline through the points kept.
template <typename Point>
std::vector<char> keptByDouglasPeucker(const std::vector<Point>& outline, double tolerance)
{
    const std::size_t n = outline.size();
    std::vector<char> kept(n, 0);
    if (n == 0)
        return kept;
    kept[0] = 1;
    // Squared plan distance of p from the segment a-b.
    const auto distance2 = [](const Point& p, const Point& a, const Point& b) {
        const double ux = b.x - a.x, uy = b.y - a.y;
        const double length2 = ux * ux + uy * uy;
        double t = length2 > 0 ? ((p.x - a.x) * ux + (p.y - a.y) * uy) / length2 : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const double dx = a.x + t * ux - p.x, dy = a.y + t * uy - p.y;
        return dx * dx + dy * dy;
    };
    // Chains first..last of indexes around the outline (last may be n, the
    // first point again).
    std::vector<std::pair<std::size_t, std::size_t>> pending{{0, n}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        double worst = tolerance * tolerance;
        std::size_t farthest = from;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double d = distance2(outline[i], outline[from], outline[to % n]);
            if (d > worst) {
                worst = d;
                farthest = i;
            }
        }
        if (farthest == from)
            continue;
        kept[farthest] = 1;
        pending.emplace_back(from, farthest);
        pending.emplace_back(farthest, to);
    }
    return kept;
}

// A closed outline with fewer points (keptByDouglasPeucker): the points kept
// are the outline's own, in order, with their heights. An outline that would
// keep fewer than three points is returned whole.
std::vector<OutlineVertex> simplifyOutline(const std::vector<OutlineVertex>& outline, double tolerance);
