// Outline sets filled as faces: each outline once facing up and once facing
// down (or up only), convex or not, simplified or not.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "mesh/immediate.h"
#include "mesh/mesh_drawing.h"
#include "mesh/outline_vertex.h"
#include "mesh/recorder.h"

namespace {

// Twice the signed plan area of triangle i (anticlockwise from above > 0).
double signedArea2(const gli::Geometry& g, std::size_t i)
{
    const gli::Vertex &a = g.vertices[3 * i], &b = g.vertices[3 * i + 1], &c = g.vertices[3 * i + 2];
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

struct FillCase {
    std::string name;
    std::vector<std::array<double, 2>> points;
    double area;
};

// An outline of the cases below, at height 2.
ZPath outlineOf(const FillCase& c, OutlineVertices& vertices)
{
    ZPath path;
    for (const auto& p : c.points) {
        OutlineVertex v;
        v.x = p[0];
        v.y = p[1];
        v.z = 2;
        v.dz = 1;
        path.push_back({0, 0, static_cast<std::int64_t>(vertices.size())});
        vertices.push_back(v);
    }
    return path;
}

const FillCase kFillCases[] = {
    {"convex, anticlockwise", {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, 4},
    {"convex, clockwise", {{0, 0}, {0, 1}, {4, 1}, {4, 0}}, 4},
    {"convex with a point on a side", {{0, 0}, {2, 0}, {4, 0}, {4, 1}, {0, 1}}, 4},
    {"an L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
};

// The outline of case c filled with the faces given.
gli::Geometry filled(const FillCase& c, Faces faces)
{
    OutlineVertices vertices;
    const ZPath path = outlineOf(c, vertices);
    gli::Geometry g;
    {
        gli::Recorder recorder(g);
        tessellate(recorder, ZPaths{path}, vertices, 0, faces);
    }
    return g;
}

TEST(OutlineFill, EveryOutlineFacesUpThenDownOverItsWholeArea)
{
    for (const FillCase& c : kFillCases) {
        const gli::Geometry g = filled(c, Faces::Both);
        ASSERT_EQ(g.vertices.size() % 6, 0u) << c.name;
        const std::size_t half = g.vertices.size() / 6;
        ASSERT_GT(half, 0u) << c.name;
        double up = 0, down = 0;
        for (std::size_t i = 0; i < 2 * half; ++i) {
            const double a = signedArea2(g, i) / 2;
            if (i < half) {
                EXPECT_GE(a, 0) << c.name << " up-facing triangle " << i;
                up += a;
            } else {
                EXPECT_LE(a, 0) << c.name << " down-facing triangle " << i;
                down -= a;
            }
        }
        EXPECT_NEAR(up, c.area, 1e-9) << c.name;
        EXPECT_NEAR(down, c.area, 1e-9) << c.name;
        for (const gli::Vertex& v : g.vertices)
            EXPECT_FLOAT_EQ(v.z, 2) << c.name;
    }
}

// Filled for an eye above only, the same area faces up, and nothing down.
TEST(OutlineFill, FacingUpOnlyCoversTheWholeAreaOnce)
{
    for (const FillCase& c : kFillCases) {
        const gli::Geometry g = filled(c, Faces::Up);
        ASSERT_EQ(g.vertices.size() % 3, 0u) << c.name;
        ASSERT_GT(g.vertices.size(), 0u) << c.name;
        double up = 0;
        for (std::size_t i = 0; i < g.vertices.size() / 3; ++i) {
            const double a = signedArea2(g, i) / 2;
            EXPECT_GE(a, 0) << c.name << " triangle " << i;
            up += a;
        }
        EXPECT_NEAR(up, c.area, 1e-9) << c.name;
    }
}

// Points whose record is flat (|dz| under 0.01) are left out of the fill.
TEST(OutlineFill, FlatPointsAreLeftOut)
{
    OutlineVertices vertices;
    ZPath path;
    const double corners[][3] = {{0, 0, 1}, {4, 0, 1}, {4, 4, 0.001}, {0, 4, 1}};
    for (const auto& p : corners) {
        OutlineVertex v;
        v.x = p[0];
        v.y = p[1];
        v.dz = p[2];
        path.push_back({0, 0, static_cast<std::int64_t>(vertices.size())});
        vertices.push_back(v);
    }
    gli::Geometry g;
    gli::Recorder recorder(g);
    tessellate(recorder, ZPaths{path}, vertices);
    ASSERT_EQ(g.vertices.size(), 6u) << "one triangle up, one down";
    for (const gli::Vertex& v : g.vertices)
        EXPECT_FALSE(v.x == 4 && v.y == 4);
}

} // namespace
