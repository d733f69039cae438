/*
 * Appends two-sided triangles in one colour to a gli::Geometry. Quads are split along their
 * first-to-third diagonal, and strips are unrolled into separate triangles.
 */
#include "view/stream_geometry.h"

gli::Vertex coloured(const Point3& p, const Rgba& c)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), c.r, c.g, c.b, c.a};
}

void addTriangle(gli::Geometry& g, const Point3& a, const Point3& b, const Point3& c, const Rgba& colour)
{
    for (const Point3* p : {&a, &b, &c})
        g.add(gli::Kind::TwoSided, coloured(*p, colour));
}

void addQuad(gli::Geometry& g, const Point3& a, const Point3& b, const Point3& c, const Point3& d,
             const Rgba& colour)
{
    addTriangle(g, a, b, c, colour);
    addTriangle(g, a, c, d, colour);
}

void addStrip(gli::Geometry& g, const std::vector<gli::Vertex>& strip)
{
    // A strip of n vertices gives n − 2 triangles, and one with fewer than three gives none.
    for (std::size_t i = 0; i + 2 < strip.size(); ++i) {
        // Every other triangle of a strip runs the other way round.
        const bool odd = i % 2 == 1;
        g.add(gli::Kind::TwoSided, strip[i]);
        // On odd i the last two corners swap places, so i = 1 gives 1, 3, 2 and keeps the winding
        // of i = 0.
        g.add(gli::Kind::TwoSided, strip[odd ? i + 2 : i + 1]);
        g.add(gli::Kind::TwoSided, strip[odd ? i + 1 : i + 2]);
    }
}
