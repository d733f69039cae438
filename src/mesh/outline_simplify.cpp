#include "mesh/outline_simplify.h"

#include <cmath>
#include <cstddef>

namespace {

double planDistance2(const OutlineVertex& a, const OutlineVertex& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Squared plan distance of p from the segment a-b.
double segmentDistance2(const OutlineVertex& p, const OutlineVertex& a, const OutlineVertex& b)
{
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double length2 = ux * ux + uy * uy;
    double t = length2 > 0 ? ((p.x - a.x) * ux + (p.y - a.y) * uy) / length2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double dx = a.x + t * ux - p.x, dy = a.y + t * uy - p.y;
    return dx * dx + dy * dy;
}

// Marks the points of the chain first..last (indexes around the outline,
// last may pass its end) that the simplified chain keeps, both ends kept.
void keepChain(const std::vector<OutlineVertex>& outline, std::size_t first, std::size_t last,
               double tolerance2, std::vector<char>& kept)
{
    const std::size_t n = outline.size();
    std::vector<std::pair<std::size_t, std::size_t>> pending{{first, last}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        double worst = tolerance2;
        std::size_t farthest = from;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double d = segmentDistance2(outline[i % n], outline[from % n], outline[to % n]);
            if (d > worst) {
                worst = d;
                farthest = i;
            }
        }
        if (farthest == from)
            continue;
        kept[farthest % n] = 1;
        pending.emplace_back(from, farthest);
        pending.emplace_back(farthest, to);
    }
}

} // namespace

std::vector<OutlineVertex> simplifyOutline(const std::vector<OutlineVertex>& outline, double tolerance)
{
    const std::size_t n = outline.size();
    if (n <= 3 || !(tolerance > 0))
        return outline;
    std::size_t far = 0;
    double widest = -1;
    for (std::size_t i = 1; i < n; ++i) {
        const double d = planDistance2(outline[0], outline[i]);
        if (d > widest) {
            widest = d;
            far = i;
        }
    }
    std::vector<char> kept(n, 0);
    kept[0] = kept[far] = 1;
    const double tolerance2 = tolerance * tolerance;
    keepChain(outline, 0, far, tolerance2, kept);
    keepChain(outline, far, n, tolerance2, kept);
    std::vector<OutlineVertex> simpler;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i])
            simpler.push_back(outline[i]);
    return simpler.size() >= 3 ? simpler : outline;
}
