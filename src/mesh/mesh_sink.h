#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/point3.h"
#include "mesh/outline_vertex.h"
#include "mesh/triangulator.h"
#include "mesh/zpaths.h"

// The look of a surface: its name in the world (RAIL, HIDDEN, C255, ...),
// diffuse and emissive colour, and its opacity (below 1 it is blended).
struct MeshMaterial {
    std::string name;
    float colour[3] = {1, 1, 1};
    float emissive[3] = {0, 0, 0};
    float alpha = 1;
};

// Takes the surfaces and lines of the layout's items as plain meshes, for the
// formats that know only triangles. Items hand over their geometry in their
// own coordinates; the sink places it by the placements pushed (turnouts and
// drawings place their pieces) and passes it on in layout coordinates
// (inches, z up) to the collector behind it.
class MeshSink {
public:
    virtual ~MeshSink() = default;

    // Embankments in their layer's colour ("Track Color by Layer").
    bool colourByLayer = false;

    // Everything handed over until endItem belongs to this item.
    virtual void beginItem(const std::string& title, int number, int layer) = 0;
    virtual void endItem() = 0;

    // Indexed triangles over x, y, z triples with a normal per vertex.
    void triangles(const MeshMaterial& material, const std::vector<double>& positions,
                   const std::vector<double>& normals, const std::vector<int>& indices);
    // Indexed triangles without normals: each is given its own face normal.
    void facets(const MeshMaterial& material, const std::vector<double>& positions,
                const std::vector<int>& indices);
    // One face, cut into triangles whatever its shape, lit by its own normal.
    void face(const MeshMaterial& material, const std::vector<Point3>& points);
    // Every path of an outline set as one face. Points whose record has |dz|
    // below `minimumDepth` are left out, as the drawing leaves them out.
    void outlineFaces(const MeshMaterial& material, const ZPaths& set, const OutlineVertices& vertices,
                      double minimumDepth);
    // Every path of a drawing band (x, y and height in thousandths) as a face.
    void bandFaces(const MeshMaterial& material, const ZPaths& band);
    // A line through the points, back to the first when closed.
    void polyline(const MeshMaterial& material, const std::vector<Point3>& points, bool closed);

    // Places what follows: rotated clockwise by `degrees` about the vertical,
    // then moved by (x, y, z); placements nest.
    void pushPlacement(double x, double y, double z, double degrees);
    void popPlacement();

protected:
    // Placed geometry: positions and normals as float triples in layout
    // coordinates, indices into them.
    virtual void addTriangles(const MeshMaterial& material, const std::vector<float>& positions,
                              const std::vector<float>& normals,
                              const std::vector<std::uint32_t>& indices) = 0;
    virtual void addLines(const MeshMaterial& material, const std::vector<float>& positions,
                          const std::vector<std::uint32_t>& indices) = 0;

private:
    struct Placement {
        double x = 0, y = 0, z = 0, c = 1, s = 0;
    };
    void placePoint(const Point3& p);
    void placeNormal(const Point3& n);
    void flushTriangles(const MeshMaterial& material);
    // Triangle corners (three a triangle) with one normal per corner.
    void cornerTriangles(const MeshMaterial& material, const std::vector<Point3>& corners,
                         const Point3& normal);

    std::vector<Placement> placements_;
    Placement current_;
    std::vector<float> positions_;
    std::vector<float> normals_;
    std::vector<std::uint32_t> indices_;
    std::vector<Point3> polygon_;
    std::vector<Point3> corners_;
    Triangulator triangulator_;
};
