// The drawing primitives and their containers as meshes: the surfaces and
// lines their VRML nodes show, in the same places.
#include <cmath>

#include "base/layout_tables.h"
#include "drawing/circle3.h"
#include "drawing/container_vrml.h"
#include "drawing/curved_line3.h"
#include "drawing/draw.h"
#include "drawing/line3.h"
#include "drawing/poly_line3.h"
#include "drawing/structure.h"
#include "mesh/mesh_sink.h"
#include "mesh/world_materials.h"

namespace {

// Copies each point with its height replaced by z, keeping x, y and the order, so that base[j]
// lies straight below points[j].
std::vector<Point3> raised(const std::vector<Point3>& points, double z)
{
    std::vector<Point3> out;
    out.reserve(points.size());
    for (const Point3& p : points)
        out.push_back({p.x, p.y, z});
    return out;
}

} // namespace

void Line3::writeMesh(MeshSink& sink, double height)
{
    const MeshMaterial material = drawingMaterial(colour, red, green, blue, 1.0f / 256);
    // A thick line is written as its band's faces, with no placement pushed and no use of the
    // height.
    if (thick) {
        sink.bandFaces(material, band.paths);
        return;
    }
    // The thin line is lifted to the height it is given; each pushPlacement here is paired with a
    // popPlacement before returning.
    sink.pushPlacement(0, 0, height, 0);
    sink.polyline(material, {p1, p2}, false);
    sink.popPlacement();
}

void CurvedLine3::writeMesh(MeshSink& sink, double height)
{
    const MeshMaterial material = drawingMaterial(colour, red, green, blue, 1.0f / 256);
    if (thick) {
        sink.bandFaces(material, band.paths);
        return;
    }
    sink.pushPlacement(0, 0, height, 0);
    sink.polyline(material, points, false);
    sink.popPlacement();
}

void PolyLine3::writeMesh(MeshSink& sink, double height)
{
    const MeshMaterial material = drawingMaterial(colour, red, green, blue, 1.0f / 512);
    sink.pushPlacement(0, 0, height, 0);
    // An unfilled polygon is a closed outline (true); Line3 and CurvedLine3 pass false for an open
    // one.
    if (!filled) {
        sink.polyline(material, points, true);
    } else {
        sink.face(material, points);
        if (hasBase) {
            const std::vector<Point3> base = raised(points, baseHeight);
            // One wall per edge; k wraps to 0 for the last point, so with 4 points the last wall
            // joins points[3] and points[0] down to their base copies.
            for (std::size_t j = 0; j < points.size(); ++j) {
                const std::size_t k = (j + 1) % points.size();
                sink.face(material, {points[j], points[k], base[k], base[j]});
            }
        }
    }
    sink.popPlacement();
}

void Circle3::writeMesh(MeshSink& sink, double height)
{
    std::vector<Point3> rim;
    // 90 rim points 4 degrees apart, around the local origin; the placement below moves the disc
    // to middle.
    const double turn = 2 * M_PI / 90;
    for (int i = 0; i < 90; ++i)
        rim.push_back({radius * std::cos(i * turn), radius * std::sin(i * turn), 0.0});
    sink.pushPlacement(middle.x, middle.y, height, 0);
    sink.face(drawingMaterial(colour, red, green, blue, 1.0f / 256), rim);
    sink.popPlacement();
}

void writeContainerMesh(MeshSink& sink, const ContainerFrame& frame, const PrimitiveList& primitives)
{
    // The container is placed at its origin, turned by its angle and lifted by sequence * 0.001; h
    // starts at that same value.
    sink.pushPlacement(frame.originX, frame.originY, frame.sequence * 0.001, frame.angle);
    double h = frame.sequence * 0.001;
    for (DrawItem* p = primitives.head(); p; p = p->next) {
        p->writeMesh(sink, h);
        // Each primitive is written 0.00005 above the one before it in list order: with sequence 3
        // the heights go 0.003, 0.00305, 0.0031.
        h += 0.00005;
    }
    sink.popPlacement();
}

void Structure::writeMesh(MeshSink& sink)
{
    // The frame values match those Structure::writeVrml uses.
    writeContainerMesh(sink, {number, "Structure", name, originX, originY, angle, sequence}, primitives);
}

void Draw::writeMesh(MeshSink& sink)
{
    writeContainerMesh(sink, {number, "DRAW", name, originX, originY, angle, sequence}, primitives);
}
