/*
 * Turns outline sets, whose points carry in Z the index of an OutlineVertex record, into recorded
 * fills and tunnel walls. Every function looks points up through recordAt, which drops indices
 * outside the table. The fills also drop points with |dz| below 0.01, then try fillConvex, which
 * records a fan directly, and otherwise hand the path to the tessellator. Walls are quads recorded
 * between one begin and end, two quads per edge, one for each face.
 */
#include "mesh/mesh_drawing.h"

#include <cmath>
#include <vector>

#include "mesh/outline_mesh.h"
#include "mesh/outline_simplify.h"
#include "mesh/tessellator.h"
#include "mesh/triangulator.h"
#include "mesh/recorder.h"

namespace {

// Fills an outline that is convex in plan as a fan, facing up and then down
// (as the tessellator would give it, without its cost); false for any other.
bool fillConvex(gli::Recorder& recorder, const std::vector<OutlineVertex>& outline, Faces faces)
{
    std::vector<Point3> points;
    points.reserve(outline.size());
    // Twice the signed shoelace area: positive when the outline runs anticlockwise seen from
    // above; (0,0), (1,0), (0,1) gives 1.
    double area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const OutlineVertex& a = outline[i];
        const OutlineVertex& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
        points.push_back({a.x, a.y, a.z});
    }
    // Returning false leaves the path to the tessellator, which also handles the degenerate and
    // non-convex cases.
    if (points.size() < 3 || area == 0 || !isConvexInPlan(points))
        return false;
    const std::size_t n = points.size();
    // Corner i of the outline turning anticlockwise seen from above.
    const auto up = [&](std::size_t i) { return area > 0 ? points[i] : points[(n - i) % n]; };
    recorder.begin(gli::Primitive::Triangles);
    // A fan from corner 0 gives n - 2 triangles; the second loop lists each one's corners in
    // reverse so that it faces down.
    for (std::size_t i = 1; i + 1 < n; ++i)
        for (const Point3& p : {up(0), up(i), up(i + 1)})
            recorder.vertex(p.x, p.y, p.z);
    if (faces == Faces::Both)
        for (std::size_t i = 1; i + 1 < n; ++i)
            for (const Point3& p : {up(0), up(i + 1), up(i)})
                recorder.vertex(p.x, p.y, p.z);
    recorder.end();
    return true;
}

} // namespace

void tessellate(gli::Recorder& recorder, const ZPaths& set, const OutlineVertices& vertices, double tolerance,
                Faces faces)
{
    PolygonTessellator tess(recorder);
    std::vector<OutlineVertex> drawn;
    for (const ZPath& path : set) {
        drawn.clear();
        for (const ZPoint& p : path) {
            const std::optional<OutlineVertex> v = recordAt(p, vertices);
            if (v && std::abs(v->dz) >= 0.01)
                drawn.push_back(*v);
        }
        // Simplifying comes after the shallow points are dropped, so it works only on the points
        // that are drawn.
        if (tolerance > 0)
            drawn = simplifyOutline(drawn, tolerance);
        // A convex path is drawn completely here, including its downward face when faces is Both.
        if (fillConvex(recorder, drawn, faces))
            continue;
        tess.beginPolygon(0, 0, 1);
        for (const OutlineVertex& v : drawn)
            tess.addVertex(v.x, v.y, v.z);
        tess.endPolygon();
        if (faces == Faces::Up)
            continue;
        // The downward copy lists the vertices in reverse with the opposite normal, so its winding
        // and facing both flip.
        tess.beginPolygon(0, 0, -1);
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            tess.addVertex(it->x, it->y, it->z);
        tess.endPolygon();
    }
}

void tessellateTogether(gli::Recorder& recorder, const ZPaths& set, const OutlineVertices& vertices)
{
    PolygonTessellator tess(recorder);
    tess.beginPolygon(0, 0, 1);
    bool first = true;
    for (const ZPath& path : set) {
        // A new contour goes between paths but not before the first, so the tessellator sees every
        // path as a contour of one polygon.
        if (!first)
            tess.nextContour();
        first = false;
        for (const ZPoint& p : path) {
            const std::optional<OutlineVertex> v = recordAt(p, vertices);
            if (v && std::abs(v->dz) >= 0.01)
                tess.addVertex(v->x, v->y, v->z);
        }
    }
    tess.endPolygon();
}

namespace {

// The wall under the roof edge a-b, `height` deep, both faces; false where
// a or b is missing or no roof vertex.
bool drawWall(gli::Recorder& recorder, const std::optional<OutlineVertex>& a,
              const std::optional<OutlineVertex>& b, double height)
{
    // Written as !(dz < 0), this also rejects a dz that compares false both ways; only two roof
    // ends make a wall.
    if (!a || !b || !(a->dz < 0) || !(b->dz < 0))
        return false;
    const double H = height;
    recorder.vertex(a->x, a->y, a->z - H);
    recorder.vertex(b->x, b->y, b->z - H);
    recorder.vertex(b->x, b->y, b->z);
    recorder.vertex(a->x, a->y, a->z);

    // The second quad has the same corners in reverse order, giving the wall its other face.
    recorder.vertex(a->x, a->y, a->z);
    recorder.vertex(b->x, b->y, b->z);
    recorder.vertex(b->x, b->y, b->z - H);
    recorder.vertex(a->x, a->y, a->z - H);
    return true;
}

} // namespace

void drawWalls(gli::Recorder& recorder, const ZPaths& set, const OutlineVertices& vertices, OutlineMesh& mesh)
{
    mesh.wallEdges.clear();
    const double H = mesh.tunnelHeight();
    recorder.begin(gli::Primitive::Quads);
    for (const ZPath& path : set) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const std::optional<OutlineVertex> a = recordAt(path[i], vertices);
            // The modulo joins the last point back to the first, closing the path.
            const std::optional<OutlineVertex> b = recordAt(path[(i + 1) % path.size()], vertices);
            if (!drawWall(recorder, a, b, H))
                continue;
            // Ends are pushed in pairs, so wallEdges[2k] and wallEdges[2k + 1] are the two ends of
            // the k-th wall drawn.
            mesh.wallEdges.push_back({a->x, a->y, a->z, a->w});
            mesh.wallEdges.push_back({b->x, b->y, b->z, b->w});
        }
    }
    recorder.end();
}

void drawSimplifiedWalls(gli::Recorder& recorder, const ZPaths& set, const OutlineVertices& vertices,
                         double height, double tolerance)
{
    std::vector<OutlineVertex> outline;
    recorder.begin(gli::Primitive::Quads);
    for (const ZPath& path : set) {
        outline.clear();
        for (const ZPoint& p : path)
            if (const std::optional<OutlineVertex> v = recordAt(p, vertices))
                outline.push_back(*v);
        // Simplification sees every point that has a record, roof or not; drawWall then skips
        // edges not between two roof points.
        outline = simplifyOutline(outline, tolerance);
        for (std::size_t i = 0; i < outline.size(); ++i)
            drawWall(recorder, outline[i], outline[(i + 1) % outline.size()], height);
    }
    recorder.end();
}
