#include "mesh/far_outline.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "mesh/outline_simplify.h"

namespace {

// The foot points with records, held in square plan cells (thousandths of
// an inch) to find the nearest one to a place.
class NearestFootPoint {
public:
    NearestFootPoint(const ZPaths& feet, const OutlineVertices& records)
    {
        for (const ZPath& path : feet)
            for (const ZPoint& p : path)
                if (p.Z >= 0 && static_cast<std::size_t>(p.Z) < records.size()) {
                    points.push_back(p);
                    cells[key(cellOf(p.X), cellOf(p.Y))].push_back(points.size() - 1);
                }
    }
    bool empty() const { return points.empty(); }
    // The nearest point to (x, y): among the cells around it, ring by ring
    // outward until one holds points and the next ring cannot hold nearer
    // ones, or among all points when none lies within a few rings.
    const ZPoint& nearest(std::int64_t x, std::int64_t y) const
    {
        const std::int64_t cx = cellOf(x), cy = cellOf(y);
        const ZPoint* best = nullptr;
        double bestD = std::numeric_limits<double>::infinity();
        const auto consider = [&](std::size_t i) {
            const ZPoint& p = points[i];
            const double dx = static_cast<double>(p.X - x), dy = static_cast<double>(p.Y - y);
            const double d = dx * dx + dy * dy;
            if (d < bestD) {
                bestD = d;
                best = &p;
            }
        };
        for (std::int64_t ring = 0; ring <= kRings; ++ring) {
            for (std::int64_t i = -ring; i <= ring; ++i)
                for (std::int64_t j = -ring; j <= ring; ++j) {
                    if (std::max(std::llabs(i), std::llabs(j)) != ring)
                        continue;
                    const auto it = cells.find(key(cx + i, cy + j));
                    if (it != cells.end())
                        for (std::size_t k : it->second)
                            consider(k);
                }
            // Points of the next ring lie at least `ring` cells away.
            const double reach = static_cast<double>(ring) * kCell;
            if (best && bestD <= reach * reach)
                return *best;
        }
        if (!best)
            for (std::size_t k = 0; k < points.size(); ++k)
                consider(k);
        return *best;
    }

private:
    static constexpr std::int64_t kCell = 1000; // an inch
    static constexpr std::int64_t kRings = 4;
    static std::int64_t cellOf(std::int64_t v) { return v / kCell - (v % kCell < 0 ? 1 : 0); }
    // Wraps around rather than overflowing for cells far out (a point
    // beyond Clipper's range, which then leaves the result empty).
    static std::uint64_t key(std::int64_t i, std::int64_t j)
    {
        return static_cast<std::uint64_t>(i) * 2000003u + static_cast<std::uint64_t>(j);
    }
    std::vector<ZPoint> points;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
};

ClipperLib::Paths offsetPaths(const ClipperLib::Paths& paths, double delta)
{
    ClipperLib::ClipperOffset offset;
    offset.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, delta);
    return out;
}

} // namespace

ZPaths farOutline(const ZPaths& feet, const OutlineVertices& from, double gap, double tolerance,
                  OutlineVertices& into)
{
    const NearestFootPoint nearest(feet, from);
    if (nearest.empty())
        return {};
    ClipperLib::Paths plan;
    for (const ZPath& path : feet) {
        ClipperLib::Path p;
        for (const ZPoint& q : path)
            p.emplace_back(q.X, q.Y);
        // Outlines and holes alike are turned counter-clockwise first: the
        // feet unite whichever way they were recorded.
        if (!ClipperLib::Orientation(p))
            ClipperLib::ReversePath(p);
        plan.push_back(std::move(p));
    }
    const double half = std::max(0.0, gap / 2) * 1000.0;
    ClipperLib::Paths closed;
    try {
        ClipperLib::SimplifyPolygons(plan, ClipperLib::pftNonZero);
        closed = half > 0 ? offsetPaths(offsetPaths(plan, half), -half) : plan;
    } catch (const ClipperLib::clipperException&) {
        return {};
    }
    ZPaths outline;
    for (const ClipperLib::Path& path : closed) {
        std::vector<OutlineVertex> points;
        points.reserve(path.size());
        for (const ClipperLib::IntPoint& q : path) {
            OutlineVertex v = from[static_cast<std::size_t>(nearest.nearest(q.X, q.Y).Z)];
            v.x = static_cast<double>(q.X) / 1000.0;
            v.y = static_cast<double>(q.Y) / 1000.0;
            v.w = 1;
            points.push_back(v);
        }
        ZPath simplified;
        for (const OutlineVertex& v : simplifyOutline(points, tolerance)) {
            simplified.push_back(
                {toThousandths(v.x), toThousandths(v.y), static_cast<std::int64_t>(into.size())});
            into.push_back(v);
        }
        outline.push_back(std::move(simplified));
    }
    return outline;
}
