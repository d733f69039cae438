#include <gtest/gtest.h>

#include <cmath>

#include "ride/ride_start.h"
#include "ride_fixture.h"

namespace {

// A straight from (0, 0) to (30, 0) into a right-hand turnout whose straight
// way ends at x 42 and whose curved way leaves at 15 degrees.
const char* const points = R"(STRAIGHT 1 0 0 0 0 N 1 0 0 0 0
E 0 0 270
T 2 30 0 90
END$SEGS
TURNOUT 2 0 0 0 0 N 1 30 0 0 0 "Right turnout"
S 0 0.35 0 0 12 0
C 0 0.35 40 0 -40 0 15
T 1 30 0 270
E 42 0 90
E 40.3528 -1.3630 105
END$SEGS
TURNTABLE 5 0 0 0 0 N 1 -20 0 0 10
E -10 0 90
END$SEGS
)";

struct PointerCase {
    const char* name;
    int item;
    Point3 pointer;
    Point3 from;     // the end the ride leaves
    double heading;  // where it looks there
    double distance; // how far along it starts
};

const PointerCase pointerCases[] = {
    {"NearTheFirstEnd", 1, {4, 0.5, 0}, {0, 0, 0}, 90, 4},
    {"NearTheSecondEnd", 1, {25, -1, 0}, {30, 0, 0}, 270, 5},
    {"TurnoutNearThePointsTakesTheStraightWay", 2, {31, 0.2, 0}, {30, 0, 0}, 90, 1},
    {"TurnoutNearTheCurvedEnd", 2, {40.3528, -1.5, 0}, {40.3528, -1.3630, 0}, 285, 0},
};

class RideStartTest : public ::testing::TestWithParam<PointerCase> {};

TEST_P(RideStartTest, HeadsAwayFromTheEndNearerThePointer)
{
    const PointerCase c = GetParam();
    RideLayout layout(points);
    RideNetwork network(layout.doc.tables);
    const auto start = rideStartNear(
        network, c.item, [&c](const Point3& p) { return std::hypot(p.x - c.pointer.x, p.y - c.pointer.y); });
    ASSERT_TRUE(start.has_value());
    const RidePose at = start->route->at(0);
    EXPECT_NEAR(at.position.x, c.from.x, 1e-3);
    EXPECT_NEAR(at.position.y, c.from.y, 1e-3);
    EXPECT_NEAR(wrapDegrees(at.heading - c.heading), 0.0, 1e-3);
    // Within one of the points tried along the way.
    EXPECT_NEAR(start->distance, c.distance, start->route->length() / 256 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Pointers, RideStartTest, ::testing::ValuesIn(pointerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RideStart, NoneOnAnItemWithoutTrack)
{
    RideLayout layout(points);
    RideNetwork network(layout.doc.tables);
    EXPECT_FALSE(rideStartNear(network, 5, [](const Point3&) { return 0.0; }).has_value());
    EXPECT_FALSE(rideStartNear(network, 77, [](const Point3&) { return 0.0; }).has_value());
}

} // namespace
