/*
 * Plan geometry for the checks, where heights ride along but distances are measured in plan.
 * facingPoints pairs places on two chords where they cross, or where an end of one chord lies
 * square across from the other.
 */
#include "check/plan_geometry.h"

#include <algorithm>
#include <cmath>

Point3 lerp3(const Point3& a, const Point3& b, double t)
{
    // t = 0 gives a, t = 1 gives b, and values in between lie on the straight segment.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

double planDistance2(const Point3& a, const Point3& b)
{
    // Height is ignored.
    return std::hypot(a.x - b.x, a.y - b.y);
}

namespace {

// Where the foot of a point's perpendicular falls on a chord's line: 0 at
// its first point, 1 at its second; -1 for a chord of no length.
double unclamped(const Point3& p, const Point3& a, const Point3& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0.0)
        return -1.0;
    // For a = (0, 0), b = (10, 0) and p = (3, 5), this is 30 / 100 = 0.3. The -1 for a zero-length
    // chord falls outside 0 to 1, so foot drops it.
    return ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
}

double cross(double ax, double ay, double bx, double by)
{
    // The z part of the two-dimensional cross product; it is 0 for parallel directions.
    return ax * by - ay * bx;
}

} // namespace

std::vector<PlanNearest> facingPoints(const Point3& a0, const Point3& a1, const Point3& b0, const Point3& b1)
{
    std::vector<PlanNearest> out;
    const double rx = a1.x - a0.x, ry = a1.y - a0.y, qx = b1.x - b0.x, qy = b1.y - b0.y;
    // s and t solve a0 + s·r = b0 + t·q. A near-zero denominator means the chords are parallel and
    // have no single crossing.
    const double denom = cross(rx, ry, qx, qy);
    if (std::fabs(denom) > 1e-12) {
        const double s = cross(b0.x - a0.x, b0.y - a0.y, qx, qy) / denom;
        const double t = cross(b0.x - a0.x, b0.y - a0.y, rx, ry) / denom;
        if (s >= 0.0 && s <= 1.0 && t >= 0.0 && t <= 1.0)
            out.push_back({0.0, s, t});
    }
    // A foot is kept only where it falls within both chords. Parallel, overlapping chords still
    // get their end feet this way.
    auto foot = [&](double s, double t) {
        if (t >= 0.0 && t <= 1.0 && s >= 0.0 && s <= 1.0)
            out.push_back({planDistance2(lerp3(a0, a1, s), lerp3(b0, b1, t)), s, t});
    };
    foot(0.0, unclamped(a0, b0, b1));
    foot(1.0, unclamped(a1, b0, b1));
    foot(unclamped(b0, a0, a1), 0.0);
    foot(unclamped(b1, a0, a1), 1.0);
    return out;
}
