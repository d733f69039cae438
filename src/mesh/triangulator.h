#pragma once

#include <array>
#include <deque>
#include <vector>

#include "base/point3.h"

struct GLUtesselator;

// Cuts polygons into triangles without drawing them (no OpenGL context is
// needed): outlines that are convex in their own plane as a fan, any other
// through the GLU tessellator with the odd winding rule, which also takes
// self-crossing outlines.
class Triangulator {
public:
    Triangulator();
    ~Triangulator();
    Triangulator(const Triangulator&) = delete;
    Triangulator& operator=(const Triangulator&) = delete;

    // Appends the corners of the polygon's triangles, three a triangle, to
    // `corners`. Fewer than three points give nothing.
    void triangulate(const std::vector<Point3>& polygon, std::vector<Point3>& corners);

    // Called back by the tessellator.
    void addCorner(const double* point);
    double* keepVertex(double x, double y, double z);

private:
    GLUtesselator* tess_ = nullptr;
    std::deque<std::array<double, 3>> vertices_;
    std::vector<Point3>* corners_ = nullptr;
};

// Whether the polygon, seen from above, turns the same way at every corner.
bool isConvexInPlan(const std::vector<Point3>& polygon);

// The polygon's normal by Newell's method, of unit length; (0, 0, 1) for a
// polygon without area.
Point3 polygonNormal(const std::vector<Point3>& polygon);
