/*
 * Places the items' geometry in layout coordinates and passes it on in batches to addTriangles and
 * addLines. Every point goes through placePoint and every normal through placeNormal, which apply
 * current_, the placement that pushPlacement composes and popPlacement restores. The placed floats
 * gather in positions_, normals_ and indices_ until flushTriangles hands them over and empties
 * them, and every public call except pushPlacement and popPlacement leaves them empty. face,
 * facets, outlineFaces and bandFaces give every triangle its own three corners and one normal per
 * face.
 */
#include "mesh/mesh_sink.h"

#include <algorithm>
#include <cmath>

#include "mesh/mesh_drawing.h"

void MeshSink::placePoint(const Point3& p)
{
    // Clockwise by the angle seen from above: (x, y) -> (x c + y s, y c - x s).
    positions_.push_back(static_cast<float>(current_.x + p.x * current_.c + p.y * current_.s));
    // At 90 degrees (c = 0, s = 1) the point (1, 0) goes to (0, -1), a clockwise turn seen from
    // above.
    positions_.push_back(static_cast<float>(current_.y + p.y * current_.c - p.x * current_.s));
    positions_.push_back(static_cast<float>(current_.z + p.z));
}

void MeshSink::placeNormal(const Point3& n)
{
    // Normals are directions, so they are rotated but never moved or raised.
    normals_.push_back(static_cast<float>(n.x * current_.c + n.y * current_.s));
    normals_.push_back(static_cast<float>(n.y * current_.c - n.x * current_.s));
    normals_.push_back(static_cast<float>(n.z));
}

void MeshSink::flushTriangles(const MeshMaterial& material)
{
    // With no triangles left nothing is handed over, but the placed points are still cleared so
    // that they do not shift the indices of the next batch.
    if (!indices_.empty())
        addTriangles(material, positions_, normals_, indices_);
    positions_.clear();
    normals_.clear();
    indices_.clear();
}

void MeshSink::triangles(const MeshMaterial& material, const std::vector<double>& positions,
                         const std::vector<double>& normals, const std::vector<int>& indices)
{
    const std::size_t count = positions.size() / 3;
    for (std::size_t i = 0; i < count; ++i) {
        placePoint({positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]});
        // A missing normal becomes straight up, so normals_ keeps one triple per position.
        if (3 * i + 2 < normals.size())
            placeNormal({normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]});
        else
            placeNormal({0, 0, 1});
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triple with a negative index or one at or past count is skipped whole; its points are
        // already placed but go unused.
        if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(std::max({a, b, c})) >= count)
            continue;
        indices_.insert(indices_.end(), {std::uint32_t(a), std::uint32_t(b), std::uint32_t(c)});
    }
    // The indices count from the first position placed in this call, which holds only because the
    // buffers start empty.
    flushTriangles(material);
}

void MeshSink::cornerTriangles(const MeshMaterial& material, const std::vector<Point3>& corners,
                               const Point3& normal)
{
    for (const Point3& p : corners) {
        // The index is the number of positions before this one is placed, so corners are never
        // shared between triangles.
        indices_.push_back(static_cast<std::uint32_t>(positions_.size() / 3));
        placePoint(p);
        placeNormal(normal);
    }
}

void MeshSink::facets(const MeshMaterial& material, const std::vector<double>& positions,
                      const std::vector<int>& indices)
{
    const std::size_t count = positions.size() / 3;
    auto at = [&](int i) { return Point3{positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]}; };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(std::max({a, b, c})) >= count)
            continue;
        // Each facet gets its own corners and face normal, so neighbouring facets show hard edges
        // rather than shared normals.
        corners_ = {at(a), at(b), at(c)};
        cornerTriangles(material, corners_, polygonNormal(corners_));
    }
    flushTriangles(material);
}

void MeshSink::face(const MeshMaterial& material, const std::vector<Point3>& points)
{
    corners_.clear();
    triangulator_.triangulate(points, corners_);
    cornerTriangles(material, corners_, polygonNormal(points));
    flushTriangles(material);
}

void MeshSink::outlineFaces(const MeshMaterial& material, const ZPaths& set, const OutlineVertices& vertices,
                            double minimumDepth)
{
    for (const ZPath& path : set) {
        polygon_.clear();
        for (const ZPoint& p : path) {
            const std::optional<OutlineVertex> v = recordAt(p, vertices);
            // Only points at least minimumDepth deep are kept, matching the drawing's filter.
            if (v && !(std::abs(v->dz) < minimumDepth))
                polygon_.push_back({v->x, v->y, v->z});
        }
        corners_.clear();
        triangulator_.triangulate(polygon_, corners_);
        // Every path adds to the same buffers, so the whole set goes over in one addTriangles at
        // the end.
        cornerTriangles(material, corners_, polygonNormal(polygon_));
    }
    flushTriangles(material);
}

void MeshSink::bandFaces(const MeshMaterial& material, const ZPaths& band)
{
    for (const ZPath& path : band) {
        polygon_.clear();
        for (const ZPoint& p : path)
            polygon_.push_back({p.X / 1000.0, p.Y / 1000.0, p.Z / 1000.0});
        corners_.clear();
        triangulator_.triangulate(polygon_, corners_);
        cornerTriangles(material, corners_, polygonNormal(polygon_));
    }
    flushTriangles(material);
}

void MeshSink::polyline(const MeshMaterial& material, const std::vector<Point3>& points, bool closed)
{
    if (points.size() < 2)
        return;
    for (const Point3& p : points)
        placePoint(p);
    const auto n = static_cast<std::uint32_t>(points.size());
    // n points give n - 1 segments; a closed line adds last-to-first only above two points, since
    // with two it would repeat the one segment.
    for (std::uint32_t i = 0; i + 1 < n; ++i)
        indices_.insert(indices_.end(), {i, i + 1});
    if (closed && n > 2)
        indices_.insert(indices_.end(), {n - 1, 0});
    // Lines have no normals, so normals_ is left untouched and stays empty.
    addLines(material, positions_, indices_);
    positions_.clear();
    indices_.clear();
}

void MeshSink::pushPlacement(double x, double y, double z, double degrees)
{
    // The current placement is saved for popPlacement to restore.
    placements_.push_back(current_);
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    Placement next;
    // The offset is turned by the current rotation, so it is measured in the parent's frame: under
    // 90 degrees, pushing (1, 0) moves by (0, -1).
    next.x = current_.x + x * current_.c + y * current_.s;
    next.y = current_.y + y * current_.c - x * current_.s;
    next.z = current_.z + z;
    // The new rotation follows the current one.
    next.c = current_.c * c - current_.s * s;
    next.s = current_.s * c + current_.c * s;
    current_ = next;
}

void MeshSink::popPlacement()
{
    // A pop with nothing pushed keeps the current placement.
    if (placements_.empty())
        return;
    current_ = placements_.back();
    placements_.pop_back();
}
