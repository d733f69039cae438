#include <gtest/gtest.h>

#include <cmath>

#include "ride_fixture.h"

namespace {

// A right-hand turnout at x 30: the straight way runs on to an open end at
// x 60, the diverging way (15 degrees to the right) runs into a buffer stop,
// a one-ended sectional piece of 2 inches.
const char* const junction = R"(STRAIGHT 1 0 0 0 0 N 1 0 0 0 0
E 0 0 270
T 2 30 0 90
END$SEGS
TURNOUT 2 0 0 0 0 N 1 30 0 0 0 "Right turnout"
S 0 0.35 0 0 12 0
C 0 0.35 40 0 -40 0 15
T 1 30 0 270
T 3 42 0 90
T 9 40.3528 -1.3630 105
END$SEGS
STRAIGHT 3 0 0 0 0 N 1 0 0 0 0
T 2 42 0 270
E 60 0 90
END$SEGS
STRAIGHT 9 0 0 0 0 N 1 0 0 0 0
T 2 40.3528 -1.3630 285
T 10 59.6713 -6.5394 105
END$SEGS
TURNOUT 10 0 0 0 0 N 1 59.6713 -6.5394 0 15 "Bumper"
S 0 0.35 0 0 2 0
T 9 59.6713 -6.5394 285
END$SEGS
)";

// Where the buffer stop's piece ends: 2 inches on at 105 degrees.
const Point3 bufferStop{59.6713 + 2 * std::cos(15 * M_PI / 180), -6.5394 - 2 * std::sin(15 * M_PI / 180), 0};

struct ChoiceCase {
    const char* name;
    RouteChoice choice;
    double chooseAt; // distance from the start at which the choice is made
    std::vector<int> items;
    Point3 stop;
};

const ChoiceCase choiceCases[] = {
    {"NoChoiceTakesStraight", RouteChoice::Straight, 0, {1, 2, 3}, {60, 0, 0}},
    {"RightIntoBufferStop", RouteChoice::Right, 0, {1, 2, 9, 10}, bufferStop},
    {"RightChosenJustBeforeThePoints", RouteChoice::Right, 29.5, {1, 2, 9, 10}, bufferStop},
    {"RightChosenPastThePointsIsTooLate", RouteChoice::Right, 31, {1, 2, 3}, {60, 0, 0}},
    {"NoLeftWayGoesStraight", RouteChoice::Left, 0, {1, 2, 3}, {60, 0, 0}},
};

class TurnoutRideTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TurnoutRideTest, TakesTheChosenWayAndStopsWhereTheTrackEnds)
{
    const ChoiceCase c = GetParam();
    RideLayout layout(junction);
    ASSERT_TRUE(layout.opened);
    RideNetwork network(layout.doc.tables);
    RideRoute ride(network, 1.0);
    ASSERT_TRUE(ride.startOn(1, 0.0));
    ride.advance(c.chooseAt);
    ride.setChoice(c.choice);
    RideLog log = runRide(ride, 0.05);
    std::vector<int> items{1};
    for (int i : log.items)
        if (i != items.back())
            items.push_back(i);
    EXPECT_EQ(items, c.items);
    EXPECT_NEAR(log.exact.back().position.x, c.stop.x, 1e-3);
    EXPECT_NEAR(log.exact.back().position.y, c.stop.y, 1e-3);
    // Stopped: a further push moves nothing.
    EXPECT_EQ(ride.advance(1.0), 0.0);
    // Passing the points (at 30) uses a choice made before them up; one made
    // after them waits for the next turnout.
    EXPECT_EQ(ride.choice(), c.chooseAt < 30 ? RouteChoice::Straight : c.choice);
}

INSTANTIATE_TEST_SUITE_P(Choices, TurnoutRideTest, ::testing::ValuesIn(choiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnoutRoutes, ThreeWaysThroughATurnoutAndOneIntoTheBufferStop)
{
    RideLayout layout(junction);
    RideNetwork network(layout.doc.tables);
    const auto& tables = layout.doc.tables;
    const std::vector<int>& ends = tables.itemsByNumber.at(2)->ends;
    // From the points: the straight way (12 long) and the curved one.
    const std::vector<const ItemRoute*> fromPoints = network.routesFrom(2, ends[0]);
    ASSERT_EQ(fromPoints.size(), 2u);
    const ItemRoute* straight = chooseRoute(fromPoints, RouteChoice::Straight);
    const ItemRoute* right = chooseRoute(fromPoints, RouteChoice::Right);
    EXPECT_EQ(straight->exitEnd, ends[1]);
    EXPECT_NEAR(straight->length(), 12.0, 1e-6);
    EXPECT_EQ(right->exitEnd, ends[2]);
    EXPECT_NEAR(right->length(), 40 * 15 * M_PI / 180, 1e-4);
    EXPECT_NEAR(right->turn(), 15.0, 1e-6);
    // The two frog-side ends lead back to the points only, never to each other.
    for (int frogEnd : {ends[1], ends[2]}) {
        const auto back = network.routesFrom(2, frogEnd);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->exitEnd, ends[0]);
    }
    // The buffer stop: one way in, ending at no end.
    const auto bumper = network.routesFrom(10, tables.itemsByNumber.at(10)->ends[0]);
    ASSERT_EQ(bumper.size(), 1u);
    EXPECT_EQ(bumper[0]->exitEnd, -1);
    EXPECT_NEAR(bumper[0]->length(), 2.0, 1e-6);
}

TEST(TurnoutRoutes, BackingThroughTheTrailingPointsReachesTheCommonRoad)
{
    RideLayout layout(junction);
    RideNetwork network(layout.doc.tables);
    RideRoute ride(network, 1.0);
    ASSERT_TRUE(ride.startOn(9, 1.0));
    const RideLog log = runRide(ride, -0.05);
    EXPECT_EQ(log.items, (std::vector<int>{9, 2, 1}));
    EXPECT_NEAR(log.exact.back().position.x, 0.0, 1e-6);
    EXPECT_NEAR(log.exact.back().position.y, 0.0, 1e-6);
    // Backing keeps the view looking the way the ride faces: east on item 1.
    EXPECT_NEAR(log.poses.back().heading, 90.0, 1e-6);
}

} // namespace

namespace {

struct BackingCase {
    const char* name;
    RouteChoice choice;
    std::vector<int> items;
};

// Facing west on the straight before the points and backing east into them:
// the diverging way, to the south, lies on the eye's left.
const BackingCase backingCases[] = {
    {"NoChoiceBacksStraight", RouteChoice::Straight, {1, 2, 3}},
    {"LeftOfTheEyeBacksIntoTheDivergingWay", RouteChoice::Left, {1, 2, 9, 10}},
    {"RightOfTheEyeHasNoWayAndBacksStraight", RouteChoice::Right, {1, 2, 3}},
};

class BackingTest : public ::testing::TestWithParam<BackingCase> {};

TEST_P(BackingTest, BackingIntoFacingPointsTakesTheWayOnTheChosenSideOfTheEye)
{
    RideLayout layout(junction);
    RideNetwork network(layout.doc.tables);
    const std::vector<int>& ends = layout.doc.tables.itemsByNumber.at(1)->ends;
    const std::vector<const ItemRoute*> west = network.routesFrom(1, ends[1]);
    ASSERT_EQ(west.size(), 1u);
    RideRoute ride(network, 1.0);
    ride.start(*west[0], 5.0);
    EXPECT_NEAR(ride.pose().heading, -90.0, 1e-6);
    ride.setChoice(GetParam().choice);
    const RideLog log = runRide(ride, -0.05);
    EXPECT_EQ(log.items, GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Choices, BackingTest, ::testing::ValuesIn(backingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
