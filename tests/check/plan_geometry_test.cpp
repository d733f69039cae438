#include <gtest/gtest.h>

#include <algorithm>

#include "check/plan_geometry.h"

namespace {

struct FacingCase {
    const char* name;
    Point3 a0, a1, b0, b1;
    std::size_t count; // places found
    double nearest;    // the smallest plan distance among them
    double s, t;       // where that place lies on each chord
};

const FacingCase cases[] = {
    // Crossing at right angles at (5, 0): the crossing point and the feet of
    // all four ends on the other chord, 5 in away.
    {"crossing", {0, 0, 0}, {10, 0, 0}, {5, -5, 3}, {5, 5, 3}, 5, 0.0, 0.5, 0.5},
    // Side by side 1 in apart, the second shifted 4 in along: the feet of
    // the two ends over the other chord, 1 in away (the first found: the
    // first chord's end, 6 in along the second).
    {"side by side", {0, 0, 0}, {10, 0, 0}, {4, 1, 0}, {14, 1, 0}, 2, 1.0, 1.0, 0.6},
    // End to end: no foot falls on the other chord.
    {"end to end", {0, 0, 0}, {10, 0, 0}, {12, 0, 0}, {20, 0, 0}, 0, -1, 0, 0},
};

TEST(PlanGeometry, FacingPointsOfTwoChords)
{
    int ran = 0;
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = facingPoints(c.a0, c.a1, c.b0, c.b1);
        EXPECT_EQ(found.size(), c.count);
        if (!found.empty()) {
            const auto best = std::min_element(found.begin(), found.end(), [](const auto& x, const auto& y) {
                return x.distance < y.distance;
            });
            EXPECT_NEAR(best->distance, c.nearest, 1e-12);
            EXPECT_NEAR(best->s, c.s, 1e-12);
            EXPECT_NEAR(best->t, c.t, 1e-12);
        }
        ++ran;
    }
    EXPECT_EQ(ran, 3);
}

} // namespace
