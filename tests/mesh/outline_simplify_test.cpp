// Outlines simplified to a tolerance: what a track body far away is drawn
// from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "mesh/outline_simplify.h"

namespace {

std::vector<OutlineVertex> outline(const std::vector<std::array<double, 3>>& points)
{
    std::vector<OutlineVertex> out;
    for (const auto& p : points) {
        OutlineVertex v;
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
        v.dz = 1;
        out.push_back(v);
    }
    return out;
}

// Plan distance from p to the closed outline's nearest edge.
double distanceToOutline(const OutlineVertex& p, const std::vector<OutlineVertex>& closed)
{
    double best = HUGE_VAL;
    for (std::size_t i = 0; i < closed.size(); ++i) {
        const OutlineVertex& a = closed[i];
        const OutlineVertex& b = closed[(i + 1) % closed.size()];
        const double ux = b.x - a.x, uy = b.y - a.y, l2 = ux * ux + uy * uy;
        const double t = l2 > 0 ? std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / l2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(a.x + t * ux - p.x, a.y + t * uy - p.y));
    }
    return best;
}

// The points kept, as indexes into the original outline (-1 for a point
// that is not one of its own).
std::vector<int> keptIndexes(const std::vector<OutlineVertex>& original,
                             const std::vector<OutlineVertex>& kept)
{
    std::vector<int> indexes;
    for (const OutlineVertex& k : kept) {
        int found = -1;
        for (std::size_t i = 0; i < original.size(); ++i)
            if (original[i].x == k.x && original[i].y == k.y && original[i].z == k.z)
                found = static_cast<int>(i);
        indexes.push_back(found);
    }
    return indexes;
}

TEST(OutlineSimplify, KeepsCornersAndDropsWhatLiesWithinTheTolerance)
{
    // A 10 x 2 body with points along its long sides, one of them bowed out
    // by 0.3, and heights that differ from point to point.
    const auto body = outline(
        {{0, 0, 1}, {5, 0.05, 1.1}, {10, 0, 1.2}, {10, 2, 1.3}, {7, 2.3, 1.4}, {3, 2, 1.5}, {0, 2, 1.6}});
    // Off the simplified outline: point 1 by 0.05, point 5 by 0.128 (from
    // the line 4-6), point 4 by 0.3 (from the line 3-6).
    const struct {
        double tolerance;
        std::vector<int> kept;
    } cases[] = {
        {0.0, {0, 1, 2, 3, 4, 5, 6}},  // no tolerance: the outline whole
        {0.01, {0, 1, 2, 3, 4, 5, 6}}, // every point strays further
        {0.1, {0, 2, 3, 4, 5, 6}},     // the bump goes
        {0.2, {0, 2, 3, 4, 6}},        // and the point beside the bow
        {0.5, {0, 2, 3, 6}},           // the bow too: a rectangle
    };
    for (const auto& c : cases) {
        const std::vector<OutlineVertex> simpler = simplifyOutline(body, c.tolerance);
        EXPECT_EQ(keptIndexes(body, simpler), c.kept) << "tolerance " << c.tolerance;
        for (const OutlineVertex& p : body)
            EXPECT_LE(distanceToOutline(p, simpler), c.tolerance + 1e-12) << "tolerance " << c.tolerance;
    }
}

TEST(OutlineSimplify, AFineArcBecomesAFewChordsWithinTheTolerance)
{
    // The outline of a curved body: an arc of radius 20 out and one of 19
    // back, 60 points each, over a quarter turn.
    std::vector<std::array<double, 3>> points;
    for (int i = 0; i < 60; ++i) {
        const double a = M_PI / 2 * i / 59;
        points.push_back({20 * std::cos(a), 20 * std::sin(a), 0.5});
    }
    for (int i = 59; i >= 0; --i) {
        const double a = M_PI / 2 * i / 59;
        points.push_back({19 * std::cos(a), 19 * std::sin(a), 0.5});
    }
    const auto arc = outline(points);
    for (const double tolerance : {0.01, 0.15, 1.0}) {
        const std::vector<OutlineVertex> simpler = simplifyOutline(arc, tolerance);
        // A chord of an arc of radius 20 strays by 20 (1 - cos(a / 2)); the
        // quarter turn needs at least that many chords on the outer arc.
        const double chordAngle = 2 * std::acos(1 - tolerance / 20);
        const auto fewest = static_cast<std::size_t>(std::ceil(M_PI / 2 / chordAngle));
        EXPECT_LT(simpler.size(), arc.size()) << tolerance;
        EXPECT_GE(simpler.size(), 2 * fewest) << tolerance;
        for (const OutlineVertex& p : arc)
            EXPECT_LE(distanceToOutline(p, simpler), tolerance + 1e-9) << tolerance;
        // The points kept are the arc's own, in their order.
        const std::vector<int> kept = keptIndexes(arc, simpler);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            ASSERT_GE(kept[i], 0);
            if (i > 0)
                EXPECT_GT(kept[i], kept[i - 1]);
        }
    }
}

TEST(OutlineSimplify, OutlinesTooSmallToSimplifyComeBackWhole)
{
    const struct {
        std::string name;
        std::vector<std::array<double, 3>> points;
    } cases[] = {
        {"a triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"a sliver under the tolerance", {{0, 0, 0}, {1, 0, 0}, {2, 0.01, 0}, {1, 0.02, 0}}},
        {"one point four times", {{3, 3, 0}, {3, 3, 0}, {3, 3, 0}, {3, 3, 0}}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        const auto whole = outline(c.points);
        const std::vector<OutlineVertex> simpler = simplifyOutline(whole, 0.5);
        EXPECT_EQ(keptIndexes(whole, simpler).size(), whole.size()) << c.name;
    }
}

} // namespace
