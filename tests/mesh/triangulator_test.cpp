#include <gtest/gtest.h>

#include <cmath>

#include "mesh/triangulator.h"

namespace {

// The summed area of the triangles (three corners each).
double area(const std::vector<Point3>& corners)
{
    double sum = 0;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Point3 &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        sum += std::sqrt(nx * nx + ny * ny + nz * nz) / 2;
    }
    return sum;
}

struct Case {
    const char* name;
    std::vector<Point3> polygon;
    std::size_t triangles;
    double area;
};

TEST(Triangulator, CutsEveryFaceWhateverItsShapeAndPlane)
{
    const Case cases[] = {
        {"square from above", {{0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}}, 2, 4},
        // A tunnel wall or the side of a box: seen from above it has no area.
        {"upright wall", {{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {0, 0, 2}}, 2, 6},
        {"wall across x", {{1, 0, 0}, {1, 0, 2}, {1, 4, 2}, {1, 4, 0}}, 2, 8},
        // An L of three unit squares: not convex, so not a fan.
        {"concave L", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 4, 3},
        // A U of five unit squares, a notch in its top: a fan from its first
        // corner would cover the notch too (area 7).
        {"concave U",
         {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {2, 2, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
         6,
         5},
        // The same U standing upright in the plane y = 1, begun at a corner of
        // its notch.
        {"upright U from the notch",
         {{2, 1, 1}, {1, 1, 1}, {1, 1, 2}, {0, 1, 2}, {0, 1, 0}, {3, 1, 0}, {3, 1, 2}, {2, 1, 2}},
         6,
         5},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, 0, 0},
    };
    Triangulator t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point3> corners;
        t.triangulate(c.polygon, corners);
        EXPECT_EQ(corners.size(), 3 * c.triangles);
        EXPECT_NEAR(area(corners), c.area, 1e-9);
    }
}

TEST(Triangulator, NewellNormalOfAWall)
{
    const Point3 n = polygonNormal({{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {0, 0, 2}});
    EXPECT_NEAR(n.x, 0, 1e-12);
    EXPECT_NEAR(std::abs(n.y), 1, 1e-12);
    EXPECT_NEAR(n.z, 0, 1e-12);
    const Point3 flat = polygonNormal({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(flat.z, 1) << "no area: straight up";
}

} // namespace
