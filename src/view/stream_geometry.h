#pragma once

#include <vector>

#include "base/point3.h"
#include "mesh/immediate.h"

// Building the geometry drawn anew each frame (sky, base plane, marks) as
// plain triangles in layout coordinates, in one colour per call.
struct Rgba {
    float r, g, b, a = 1.0f;
};

// A triangle, seen from both sides.
void addTriangle(gli::Geometry& g, const Point3& a, const Point3& b, const Point3& c, const Rgba& colour);
// A quad of corners in order round it, seen from both sides.
void addQuad(gli::Geometry& g, const Point3& a, const Point3& b, const Point3& c, const Point3& d,
             const Rgba& colour);
// A triangle strip of coloured vertices, seen from both sides.
void addStrip(gli::Geometry& g, const std::vector<gli::Vertex>& strip);

gli::Vertex coloured(const Point3& p, const Rgba& colour);
