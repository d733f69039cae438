// Many track feet seen from far away become one outline: feet that meet or
// nearly meet unite, gaps narrower than asked close, holes stay, and every
// point keeps the height of the foot beneath it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "mesh/far_outline.h"
#include "mesh/mesh_drawing.h"
#include "mesh/recorder.h"

namespace {

constexpr double kHalfWidth = 0.5;

// The foot of a straight from a to b (plan), its heights rising from za to
// zb, as an embankment foot is recorded: four points with records sloping
// down and out (dz -0.4); clockwise when asked.
ZPath foot(double ax, double ay, double bx, double by, OutlineVertices& records, double za = 0, double zb = 0,
           bool clockwise = false)
{
    const double length = std::hypot(bx - ax, by - ay);
    const double nx = -(by - ay) / length * kHalfWidth, ny = (bx - ax) / length * kHalfWidth;
    const double corners[4][3] = {
        {ax - nx, ay - ny, za}, {bx - nx, by - ny, zb}, {bx + nx, by + ny, zb}, {ax + nx, ay + ny, za}};
    ZPath path;
    for (const auto& c : corners) {
        path.push_back({toThousandths(c[0]), toThousandths(c[1]), static_cast<std::int64_t>(records.size())});
        OutlineVertex v;
        v.x = c[0];
        v.y = c[1];
        v.z = c[2];
        v.dz = -0.4;
        records.push_back(v);
    }
    if (clockwise)
        std::reverse(path.begin(), path.end());
    return path;
}

// Square inches inside the set: outlines counter-clockwise, holes clockwise.
double area(const ZPaths& set)
{
    double sum = 0;
    for (const ZPath& path : set)
        for (std::size_t i = 0; i < path.size(); ++i) {
            const ZPoint& a = path[i];
            const ZPoint& b = path[(i + 1) % path.size()];
            sum += static_cast<double>(a.X) * static_cast<double>(b.Y) -
                   static_cast<double>(b.X) * static_cast<double>(a.Y);
        }
    return sum / 2 / 1e6;
}

std::size_t points(const ZPaths& set)
{
    std::size_t n = 0;
    for (const ZPath& path : set)
        n += path.size();
    return n;
}

struct OutlineCase {
    const char* name;
    ZPaths (*feet)(OutlineVertices&);
    std::size_t paths;
    double area;          // square inches
    double areaTolerance; // square inches
    std::size_t mostPoints;
};

const OutlineCase kCases[] = {
    {"end to end",
     [](OutlineVertices& r) {
         return ZPaths{foot(0, 0, 10, 0, r), foot(10, 0, 20, 0, r)};
     },
     1, 20.0, 0.02, 4},
    {"a thousandth apart",
     [](OutlineVertices& r) {
         return ZPaths{foot(0, 0, 10, 0, r), foot(10.001, 0, 20, 0, r)};
     },
     1, 20.0, 0.02, 4},
    // A curve's end leaves the straight at 7.2 degrees: a thin wedge opens
    // on one side of the joint.
    {"meeting at an angle",
     [](OutlineVertices& r) {
         const double a = 7.2 * M_PI / 180;
         return ZPaths{foot(0, 0, 10, 0, r), foot(10, 0, 10 + 10 * std::cos(a), 10 * std::sin(a), r)};
     },
     1, 20.0, 0.1, 8},
    {"drawn either way round",
     [](OutlineVertices& r) {
         return ZPaths{foot(0, 0, 10, 0, r), foot(10, 0, 20, 0, r, 0, 0, true)};
     },
     1, 20.0, 0.02, 4},
    {"parallel and apart",
     [](OutlineVertices& r) {
         return ZPaths{foot(0, 0, 10, 0, r), foot(0, 3, 10, 3, r)};
     },
     2, 20.0, 0.02, 8},
    // 0.1 inch between the feet, under the gap of 0.25 closed: one band.
    {"parallel and close",
     [](OutlineVertices& r) {
         return ZPaths{foot(0, 0, 10, 0, r), foot(0, 1.1, 10, 1.1, r)};
     },
     1, 21.0, 0.05, 4},
    // Thirty-six feet around a circle of radius 20: a band with a hole.
    {"a ring",
     [](OutlineVertices& r) {
         ZPaths set;
         for (int k = 0; k < 36; ++k) {
             const double a0 = k * M_PI / 18, a1 = (k + 1) * M_PI / 18;
             set.push_back(
                 foot(20 * std::cos(a0), 20 * std::sin(a0), 20 * std::cos(a1), 20 * std::sin(a1), r));
         }
         return set;
     },
     2, 36 * 2 * 20 * std::sin(M_PI / 36), 0.6, 80},
};

TEST(FarOutline, FeetUniteAndCloseNarrowGaps)
{
    for (const OutlineCase& c : kCases) {
        OutlineVertices records, made;
        const ZPaths feet = c.feet(records);
        const ZPaths outline = farOutline(feet, records, 0.25, 0.05, made);
        EXPECT_EQ(outline.size(), c.paths) << c.name;
        EXPECT_NEAR(area(outline), c.area, c.areaTolerance) << c.name;
        EXPECT_LE(points(outline), c.mostPoints) << c.name;
        // Every point is a record of its own, made for the outline.
        EXPECT_EQ(made.size(), points(outline)) << c.name;
        for (const ZPath& path : outline)
            for (const ZPoint& p : path) {
                ASSERT_GE(p.Z, 0);
                ASSERT_LT(static_cast<std::size_t>(p.Z), made.size());
                const OutlineVertex v = made[static_cast<std::size_t>(p.Z)];
                EXPECT_NEAR(v.x, p.X / 1000.0, 0.001) << c.name;
                EXPECT_NEAR(v.dz, -0.4, 1e-12) << c.name;
            }
    }
}

// Each point takes the height of the nearest foot point: the band over a
// rise from 0 to 2 inches is 0 at its west end and 2 at its east end.
TEST(FarOutline, PointsKeepTheHeightsOfTheFeet)
{
    OutlineVertices records, made;
    const ZPaths feet{foot(0, 0, 10, 0, records, 0, 1), foot(10, 0, 20, 0, records, 1, 2)};
    const ZPaths outline = farOutline(feet, records, 0.25, 0.05, made);
    ASSERT_EQ(outline.size(), 1u);
    int west = 0, east = 0;
    for (const ZPoint& p : outline[0]) {
        const OutlineVertex v = made[static_cast<std::size_t>(p.Z)];
        if (v.x < 0.1) {
            EXPECT_NEAR(v.z, 0, 1e-9);
            ++west;
        }
        if (v.x > 19.9) {
            EXPECT_NEAR(v.z, 2, 1e-9);
            ++east;
        }
    }
    EXPECT_EQ(west, 2);
    EXPECT_EQ(east, 2);
}

// Distance from (x, y) to the nearest edge of the set.
double distanceToEdges(const ZPaths& set, double x, double y)
{
    double best = std::numeric_limits<double>::infinity();
    for (const ZPath& path : set)
        for (std::size_t i = 0; i < path.size(); ++i) {
            const double ax = path[i].X / 1000.0, ay = path[i].Y / 1000.0;
            const double bx = path[(i + 1) % path.size()].X / 1000.0,
                         by = path[(i + 1) % path.size()].Y / 1000.0;
            const double ux = bx - ax, uy = by - ay, l2 = ux * ux + uy * uy;
            const double t = l2 > 0 ? std::clamp(((x - ax) * ux + (y - ay) * uy) / l2, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(ax + t * ux - x, ay + t * uy - y));
        }
    return best;
}

// A curve of radius 20 over 60 degrees in 30 sections: its wedges closed and
// simplified to a tenth of an inch, the outline keeps far fewer points, and
// each outer corner of the feet lies within the tolerance of it.
TEST(FarOutline, SimplifiedWithinItsTolerance)
{
    OutlineVertices records, made;
    ZPaths feet;
    for (int k = 0; k < 30; ++k) {
        const double a0 = k * M_PI / 90, a1 = (k + 1) * M_PI / 90;
        feet.push_back(
            foot(20 * std::cos(a0), 20 * std::sin(a0), 20 * std::cos(a1), 20 * std::sin(a1), records));
    }
    const ZPaths outline = farOutline(feet, records, 0.25, 0.1, made);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_LT(points(outline), 30u);
    EXPECT_GT(points(outline), 4u);
    int checked = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const OutlineVertex v = records[i];
        // The corners where two sections meet lie inside the band, not on
        // its edge; the outer ones are on it.
        const double r = std::hypot(v.x, v.y);
        if (std::abs(r - 20.5) < 0.01 || std::abs(r - 19.5) < 0.01) {
            EXPECT_LE(distanceToEdges(outline, v.x, v.y), 0.1 + 0.002) << i;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 120);
}

// The ring's band and hole filled together, facing up, cover the band once
// and leave the hole open.
TEST(FarOutline, BandWithAHoleFillsTheBandOnly)
{
    OutlineVertices records, made;
    const ZPaths ring = kCases[6].feet(records);
    const ZPaths outline = farOutline(ring, records, 0.25, 0.05, made);
    ASSERT_EQ(outline.size(), 2u);
    gli::Geometry fill;
    gli::Recorder recorder(fill);
    tessellateTogether(recorder, outline, made);
    double covered = 0;
    int triangles = 0;
    for (const gli::Run& run : fill.runs)
        for (int i = run.first; i + 2 < run.first + run.count; i += 3) {
            const gli::Vertex &a = fill.vertices[i], &b = fill.vertices[i + 1], &c = fill.vertices[i + 2];
            const double up = ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            EXPECT_GT(up, 0) << "triangle " << triangles << " faces up";
            covered += up;
            ++triangles;
        }
    EXPECT_GT(triangles, 36);
    EXPECT_NEAR(covered, area(outline), area(outline) / 1000);
}

TEST(FarOutline, FeetWithoutRecordsOrBeyondRangeGiveNothing)
{
    OutlineVertices records, made;
    const ZPaths noRecords{{{0, 0, 7}, {1000, 0, 8}, {1000, 1000, 9}}};
    EXPECT_TRUE(farOutline(noRecords, records, 0.25, 0.05, made).empty());
    ZPath huge = foot(0, 0, 10, 0, records);
    huge[1].X = std::numeric_limits<std::int64_t>::max();
    huge[2].Y = std::numeric_limits<std::int64_t>::min();
    EXPECT_TRUE(farOutline({huge}, records, 0.25, 0.05, made).empty());
    EXPECT_TRUE(made.empty());
}

} // namespace
