/*
 * Finds polygon edges near a point, and the pair of edges whose lines cross nearest to it.
 * addPaths collects each non-degenerate edge of closed paths. build lays a uniform grid over the
 * edges held at that time, when there are more than kScanLimit of them. It stores each cell's edge
 * indices in one flat array indexed through cellStart_. edgesNear answers from the point's cell
 * for small distances and scans every edge otherwise. crossingAt combines it with nearestByScan to
 * pick candidate edges, then scores every pair of them with crossingScore.
 */
#include "mesh/edge_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Edges are entered into every cell they pass within this many units of, so
// that a query up to this distance needs only the point's own cell.
constexpr double kCellMargin = 2.5;
// This caps the grid at 512 by 512 cells, whatever the number of edges.
constexpr std::size_t kMaxCellsPerAxis = 512;
// Up to this many edges are searched one by one: the grid, which holds every
// edge passing within the margin of a cell, would give the same edges in the
// same order, at the cost of building it.
constexpr std::size_t kScanLimit = 64;

struct Vec {
    double x, y;
};

Vec toVec(const ZPoint& p)
{
    return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

double distanceToSegment(Vec p, Vec a, Vec b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // t is where p projects onto the segment's line; a zero-length segment is treated as its point
    // a.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    // Clamping keeps the nearest point on the segment itself, between its ends.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How far the crossing of the two edges' lines lies from the point, counting
// also how far that crossing lies off either edge. Infinite for parallel edges.
double crossingScore(Vec p, const EdgeIndex::Edge& e, const EdgeIndex::Edge& f)
{
    const Vec a = toVec(e.a), b = toVec(e.b), c = toVec(f.a), d = toVec(f.b);
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    // This is the cross product of the two directions; the test is relative to the product of
    // their lengths, so it does not depend on the units.
    const double denom = rx * sy - ry * sx;
    const double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
    if (std::abs(denom) <= 1e-12 * scale)
        return std::numeric_limits<double>::infinity();
    // t is the position along e at which the two lines meet.
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denom;
    const Vec q{a.x + t * rx, a.y + t * ry};
    // Lines crossing at p on both edges score 0; a crossing 3 units from p and 1 beyond the end of
    // e scores 4.
    return std::hypot(q.x - p.x, q.y - p.y) + distanceToSegment(q, a, b) + distanceToSegment(q, c, d);
}

} // namespace

double distanceToEdge(const ZPoint& p, const EdgeIndex::Edge& e)
{
    return distanceToSegment(toVec(p), toVec(e.a), toVec(e.b));
}

void EdgeIndex::addPaths(const ZPaths& paths)
{
    for (const ZPath& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const ZPoint& a = path[i];
            // The modulo adds the closing edge from the last point back to the first.
            const ZPoint& b = path[(i + 1) % path.size()];
            // Edges whose ends share X and Y are skipped; Z is not compared.
            if (a.X != b.X || a.Y != b.Y)
                edges_.push_back({a, b});
        }
    }
}

void EdgeIndex::clear()
{
    edges_.clear();
    cellStart_.clear();
    cellEdges_.clear();
}

void EdgeIndex::build()
{
    cellStart_.clear();
    cellEdges_.clear();
    // For small sets no grid is built; an empty cellStart_ makes edgesNear scan every edge.
    if (edges_.size() <= kScanLimit)
        return;
    double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
    minX_ = minY_ = std::numeric_limits<double>::infinity();
    for (const Edge& e : edges_) {
        for (const ZPoint* p : {&e.a, &e.b}) {
            minX_ = std::min(minX_, static_cast<double>(p->X));
            minY_ = std::min(minY_, static_cast<double>(p->Y));
            maxX = std::max(maxX, static_cast<double>(p->X));
            maxY = std::max(maxY, static_cast<double>(p->Y));
        }
    }
    const double extent = std::max(maxX - minX_, maxY - minY_);
    const std::size_t perAxis = std::min(
        kMaxCellsPerAxis, static_cast<std::size_t>(std::sqrt(static_cast<double>(edges_.size()))) + 1);
    // Cells are at least twice the margin wide. Example: an extent of 1100 with 11 per axis gives
    // 100; an extent of 20 gives max(5, 1.8) = 5.
    cellSize_ = std::max(2.0 * kCellMargin, extent / static_cast<double>(perAxis));
    // The +1 keeps at least one column, even when all x are equal.
    columns_ = std::min(kMaxCellsPerAxis, static_cast<std::size_t>((maxX - minX_) / cellSize_) + 1);
    rows_ = std::min(kMaxCellsPerAxis, static_cast<std::size_t>((maxY - minY_) / cellSize_) + 1);
    // Count the edges of every cell, then place them, each cell's in the
    // order of the edges.
    const std::size_t cells = columns_ * rows_;
    // Counts go one slot higher than their cell, so that the prefix sum below turns them into
    // start offsets.
    cellStart_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < edges_.size(); ++i)
        forEachCell(i, [this](std::size_t cell) { ++cellStart_[cell + 1]; });
    // Example: counts 2, 0, 3 become starts 0, 2, 2, 5, the last being the total.
    for (std::size_t k = 0; k < cells; ++k)
        cellStart_[k + 1] += cellStart_[k];
    cellEdges_.resize(cellStart_[cells]);
    std::vector<std::size_t>& next = fillPosition_;
    // next holds each cell's next free slot; fillPosition_ is a member, so its storage is kept
    // between builds.
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < edges_.size(); ++i)
        forEachCell(i, [this, &next, i](std::size_t cell) { cellEdges_[next[cell]++] = i; });
}

template <typename Visit> void EdgeIndex::forEachCell(std::size_t edge, Visit visit) const
{
    const Vec a = toVec(edges_[edge].a), b = toVec(edges_[edge].b);
    auto clampIndex = [this](double v, std::size_t count) {
        // Coordinates outside the grid clamp to the border row or column.
        const double i = std::floor(v / cellSize_);
        return static_cast<std::size_t>(std::clamp(i, 0.0, static_cast<double>(count - 1)));
    };
    // These are the rows touched by the edge's y range, widened by the margin.
    const std::size_t r0 = clampIndex(std::min(a.y, b.y) - kCellMargin - minY_, rows_);
    const std::size_t r1 = clampIndex(std::max(a.y, b.y) + kCellMargin - minY_, rows_);
    for (std::size_t r = r0; r <= r1; ++r) {
        // The part of the edge within this row (widened by the margin).
        double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        // A sloped edge spanning several rows covers, in each row, only the x range of its part
        // within that row's band (widened by the margin). A horizontal edge, or one in a single
        // row, uses its whole x range.
        if (a.y != b.y && r0 != r1) {
            const double slabLo = minY_ + static_cast<double>(r) * cellSize_ - kCellMargin;
            const double slabHi = slabLo + cellSize_ + 2 * kCellMargin;
            // t0 and t1 are where the edge enters and leaves the widened band, clamped to the
            // edge's ends.
            const double t0 = std::clamp((slabLo - a.y) / (b.y - a.y), 0.0, 1.0);
            const double t1 = std::clamp((slabHi - a.y) / (b.y - a.y), 0.0, 1.0);
            const double xa = a.x + t0 * (b.x - a.x), xb = a.x + t1 * (b.x - a.x);
            x0 = std::min(xa, xb);
            x1 = std::max(xa, xb);
        }
        const std::size_t c0 = clampIndex(x0 - kCellMargin - minX_, columns_);
        const std::size_t c1 = clampIndex(x1 + kCellMargin - minX_, columns_);
        for (std::size_t c = c0; c <= c1; ++c)
            visit(cellOf(c, r));
    }
}

std::vector<const EdgeIndex::Edge*> EdgeIndex::edgesNear(const ZPoint& p, double distance) const
{
    std::vector<const Edge*> near;
    if (edges_.empty())
        return near;
    // A cell holds only the edges within kCellMargin of it, so larger distances, or no grid at
    // all, need a full scan.
    if (cellStart_.empty() || distance > kCellMargin) {
        for (const Edge& e : edges_)
            if (distanceToEdge(p, e) <= distance)
                near.push_back(&e);
        return near;
    }
    auto clampIndex = [this](double v, std::size_t count) {
        const double i = std::floor(v / cellSize_);
        return static_cast<std::size_t>(std::clamp(i, 0.0, static_cast<double>(count - 1)));
    };
    const std::size_t c = clampIndex(static_cast<double>(p.X) - minX_, columns_);
    const std::size_t r = clampIndex(static_cast<double>(p.Y) - minY_, rows_);
    const std::size_t cell = cellOf(c, r);
    // Only the point's own cell is read, since every edge within the margin of that cell is
    // entered in it.
    for (std::size_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const std::size_t i = cellEdges_[k];
        if (distanceToEdge(p, edges_[i]) <= distance)
            near.push_back(&edges_[i]);
    }
    return near;
}

std::vector<const EdgeIndex::Edge*> EdgeIndex::nearestByScan(const ZPoint& p, std::size_t count) const
{
    std::vector<const Edge*> all;
    all.reserve(edges_.size());
    for (const Edge& e : edges_)
        all.push_back(&e);
    count = std::min(count, all.size());
    // Only the first count edges are ordered by distance; the order among equal distances is not
    // fixed.
    std::partial_sort(
        all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count), all.end(),
        [&p](const Edge* x, const Edge* y) { return distanceToEdge(p, *x) < distanceToEdge(p, *y); });
    all.resize(count);
    return all;
}

bool EdgeIndex::crossingAt(const ZPoint& p, Edge& first, Edge& second) const
{
    // With no edges, false is returned and first and second are left as they were.
    if (edges_.empty())
        return false;
    // The candidates are the edges within 2 units; with fewer than two, the six nearest edges are
    // used, or all of them when there are fewer.
    std::vector<const Edge*> candidates = edgesNear(p, 2.0);
    if (candidates.size() < 2)
        candidates = nearestByScan(p, 6);
    const Vec pv = toVec(p);
    double best = std::numeric_limits<double>::infinity();
    const Edge* e1 = candidates[0];
    // With a single edge, both results are that edge.
    const Edge* e2 = candidates.size() > 1 ? candidates[1] : candidates[0];
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            const double score = crossingScore(pv, *candidates[i], *candidates[j]);
            // The strict comparison keeps the earliest pair on ties; if every pair is parallel,
            // the first two candidates stay.
            if (score < best) {
                best = score;
                e1 = candidates[i];
                e2 = candidates[j];
            }
        }
    }
    first = *e1;
    second = *e2;
    return true;
}
