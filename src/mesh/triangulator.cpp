/*
 * Splits polygons into triangles. Convex outlines, tested on their projection onto the nearest
 * axis plane, become a fan from the first point; any other goes through the GLU tessellator.
 * During that run the tessellator calls back with this object as polygon data: addCorner appends
 * to the list corners_ points at, and keepVertex holds the vertices until the polygon ends.
 */
#include "mesh/triangulator.h"

#include <GL/glu.h>

#include <cmath>

namespace {

using TessCallback = void (*)();

// data is the coordinate array given to gluTessVertex or made by combineCallback, so its three
// doubles are the corner.
void vertexCallback(void* data, void* self)
{
    static_cast<Triangulator*>(self)->addCorner(static_cast<const double*>(data));
}

// Asking for edge flags makes the tessellator hand out separate triangles
// only, never fans or strips.
void edgeFlagCallback(GLboolean, void*) {}

// Only the crossing's coordinates are needed; the neighbour data and weights are ignored.
void combineCallback(GLdouble coords[3], void* /*vertexData*/[4], GLfloat /*weight*/[4], void** outData,
                     void* self)
{
    *outData = static_cast<Triangulator*>(self)->keepVertex(coords[0], coords[1], coords[2]);
}

double cross(const Point3& a, const Point3& b, const Point3& c)
{
    // The plan turn from ab to bc: a=(0,0), b=(1,0), c=(1,1) gives 1, a left turn.
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// The polygon seen along the axis its normal is closest to: a wall seen from
// the side, a floor from above.
std::vector<Point3> flattened(const std::vector<Point3>& polygon, const Point3& n)
{
    const double ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    std::vector<Point3> flat;
    flat.reserve(polygon.size());
    for (const Point3& p : polygon) {
        // Ties favour dropping z, then y; a mirrored projection flips every turn's sign alike, so
        // convexity is unaffected.
        if (az >= ax && az >= ay)
            flat.push_back({p.x, p.y, 0});
        else if (ay >= ax)
            flat.push_back({p.x, p.z, 0});
        else
            flat.push_back({p.y, p.z, 0});
    }
    return flat;
}

} // namespace

Triangulator::Triangulator() : tess_(gluNewTess())
{
    if (!tess_)
        return;
    gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(vertexCallback));
    gluTessCallback(tess_, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(edgeFlagCallback));
    gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(combineCallback));
    gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
}

Triangulator::~Triangulator()
{
    if (tess_)
        gluDeleteTess(tess_);
}

void Triangulator::addCorner(const double* point)
{
    if (corners_)
        corners_->push_back({point[0], point[1], point[2]});
}

double* Triangulator::keepVertex(double x, double y, double z)
{
    vertices_.push_back({x, y, z});
    return vertices_.back().data();
}

void Triangulator::triangulate(const std::vector<Point3>& polygon, std::vector<Point3>& corners)
{
    if (polygon.size() < 3)
        return;
    const Point3 n = polygonNormal(polygon);
    // n points give n - 2 triangles; four points give (0,1,2) then (0,2,3).
    if (isConvexInPlan(flattened(polygon, n))) {
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            corners.push_back(polygon[0]);
            corners.push_back(polygon[i]);
            corners.push_back(polygon[i + 1]);
        }
        return;
    }
    if (!tess_)
        return;
    // corners_ is set only for this run, so addCorner ignores calls outside it.
    corners_ = &corners;
    gluTessNormal(tess_, n.x, n.y, n.z);
    gluTessBeginPolygon(tess_, this);
    gluTessBeginContour(tess_);
    for (const Point3& p : polygon) {
        // The coordinates must outlive this loop; deque push_back leaves earlier elements in
        // place.
        double* v = keepVertex(p.x, p.y, p.z);
        gluTessVertex(tess_, v, v);
    }
    gluTessEndContour(tess_);
    gluTessEndPolygon(tess_);
    corners_ = nullptr;
    vertices_.clear();
}

bool isConvexInPlan(const std::vector<Point3>& polygon)
{
    const std::size_t n = polygon.size();
    int sign = 0;
    double turned = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point3& a = polygon[i];
        const Point3& b = polygon[(i + 1) % n];
        const Point3& c = polygon[(i + 2) % n];
        const double k = cross(a, b, c);
        if (!std::isfinite(k))
            return false;
        // A polygon with only collinear corners keeps sign at 0 and is rejected.
        if (k == 0)
            continue;
        const int s = k > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
        // A square turns pi/2 four times, 2pi in all; a pentagram turns 4pi/5 five times, 4pi,
        // which the final check rejects.
        const double h1 = std::atan2(b.y - a.y, b.x - a.x), h2 = std::atan2(c.y - b.y, c.x - b.x);
        double d = h2 - h1;
        while (d > M_PI)
            d -= 2 * M_PI;
        while (d < -M_PI)
            d += 2 * M_PI;
        turned += d;
    }
    // A star turns the same way at every corner but more than once around.
    return sign != 0 && std::abs(turned) < 2 * M_PI + 0.001;
}

Point3 polygonNormal(const std::vector<Point3>& polygon)
{
    Point3 n;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point3& a = polygon[i];
        const Point3& b = polygon[(i + 1) % polygon.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // The negated test also catches NaN; a counter-clockwise unit square in the xy plane sums to
    // (0, 0, 2), giving (0, 0, 1).
    if (!(length > 1e-12) || !std::isfinite(length))
        return {0, 0, 1};
    return {n.x / length, n.y / length, n.z / length};
}
