#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ride/ride_piece.h"
#include "ride_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;

// Straight east, a quarter arc turning right to the south, straight south.
const char* const arcNetwork = R"(STRAIGHT 1 0 0 0 0 N 1 0 0 0 0
E 0 0 270
T 2 20 0 90
END$SEGS
CURVE 2 0 0 0 0 N 1 20 -20 0 20 0
T 1 20 0 270
T 3 40 -20 0
END$SEGS
STRAIGHT 3 0 0 0 0 N 1 0 0 0 0
T 2 40 -20 180
E 40 -40 0
END$SEGS
)";

// The same with a helix of one turn and a quarter climbing to 5 inches.
const char* const helixNetwork = R"(STRAIGHT 1 0 0 0 0 N 1 0 0 0 0
E 0 0 270 9 0 0 0
T 2 20 0 90
END$SEGS
CURVE 2 0 0 0 0 N 1 20 -20 0 20 1
T 1 20 0 270
T 3 40 -20 0 9 0 0 5
END$SEGS
STRAIGHT 3 0 0 0 0 N 1 0 0 0 0
T 2 40 -20 180
E 40 -40 0 9 0 0 5
END$SEGS
)";

// A sectional straight turned half round between two straights running west.
const char* const sectionalNetwork = R"(STRAIGHT 1 0 0 0 0 N 1 0 0 0 0
E 40 0 90
T 2 30 0 270
END$SEGS
TURNOUT 2 0 0 0 0 N 1 30 0 0 180 "Sectional 10in"
S 0 0.35 0 0 10 0
T 1 30 0 90
T 3 20 0 270
END$SEGS
STRAIGHT 3 0 0 0 0 N 1 0 0 0 0
T 2 20 0 90
E 10 0 270
END$SEGS
)";

// An easement laid as one straight piece with a kink at both ends.
const char* const easementNetwork = R"(STRAIGHT 1 0 0 0 0 N 1 0 0 0 0
E 0 0 270
T 2 20 0 90
END$SEGS
JOINT 2 0 0 0 0 N 1 0 0 0 0
T 1 20 0 270
T 3 30 -1 95
END$SEGS
STRAIGHT 3 0 0 0 0 N 1 0 0 0 0
T 2 30 -1 275
E 40 -2 95
END$SEGS
)";

// A Cornu chain turning right: the arc's line comes first, the straight's
// after it, so the chain has to be put in order.
const char* const cornuNetwork = R"(STRAIGHT 1 0 0 0 0 N 1 0 0 0 0
E 0 0 270
T 2 20 0 90
END$SEGS
CORNU 2 0 0 0 0 N 1 0 0 0 0
C 0 0.35 20 25 -20 0 30
S 0 0.35 20 0 25 0
T 1 20 0 270
T 3 35 -2.6795 120
END$SEGS
STRAIGHT 3 0 0 0 0 N 1 0 0 0 0
T 2 35 -2.6795 300
E 43.6603 -7.6795 120
END$SEGS
)";

// A Bezier chain turning left: its arc, written clockwise, is run backwards.
const char* const bezierNetwork = R"(STRAIGHT 1 0 0 0 0 N 1 0 0 0 0
E 0 0 270
T 2 20 0 90
END$SEGS
BEZIER 2 0 0 0 0 N 1 0 0 0 0
S 0 0.35 20 0 25 0
C 0 0.35 20 25 20 150 30
T 1 20 0 270
T 3 35 2.6795 60
END$SEGS
STRAIGHT 3 0 0 0 0 N 1 0 0 0 0
T 2 35 2.6795 240
E 43.6603 7.6795 60
END$SEGS
)";

struct NetworkCase {
    const char* name;
    const char* layout;
    std::vector<int> items;
    Point3 stop;
    double length;      // along the centre line; 0: not checked
    bool tangentJoints; // the pieces meet without a kink
};

const NetworkCase networkCases[] = {
    {"StraightArcStraight", arcNetwork, {1, 2, 3}, {40, -40, 0}, 40 + 10 * pi, true},
    {"Helix", helixNetwork, {1, 2, 3}, {40, -40, 5}, 0, true},
    {"SectionalTurned", sectionalNetwork, {1, 2, 3}, {10, 0, 0}, 30, true},
    {"Easement", easementNetwork, {1, 2, 3}, {40, -2, 0}, 20 + 2 * std::sqrt(101.0), false},
    {"Cornu", cornuNetwork, {1, 2, 3}, {43.6603, -7.6795, 0}, 35 + 20 * pi / 6, true},
    {"Bezier", bezierNetwork, {1, 2, 3}, {43.6603, 7.6795, 0}, 35 + 20 * pi / 6, true},
};

class RidePathTest : public ::testing::TestWithParam<NetworkCase> {};

constexpr double step = 0.01;
constexpr double blend = 1.0;

double largestTurn(const std::vector<RidePose>& poses)
{
    double most = 0.0;
    for (std::size_t i = 1; i < poses.size(); ++i)
        most = std::max(most, std::fabs(wrapDegrees(poses[i].heading - poses[i - 1].heading)));
    return most;
}

TEST_P(RidePathTest, ContinuousThroughEveryJointToTheOpenEnd)
{
    const NetworkCase c = GetParam();
    RideLayout layout(c.layout);
    ASSERT_TRUE(layout.opened);
    RideNetwork network(layout.doc.tables);
    RideRoute ride(network, blend);
    ASSERT_TRUE(ride.startOn(1, 0.0));
    EXPECT_NEAR(distance3(ride.exactPose().position, layout.doc.tables.endPoints[0].position), 0.0, 1e-6);

    const RideLog log = runRide(ride, step);
    EXPECT_EQ(log.items, c.items);
    const Point3 stop = log.exact.back().position;
    EXPECT_NEAR(stop.x, c.stop.x, 1e-3);
    EXPECT_NEAR(stop.y, c.stop.y, 1e-3);
    EXPECT_NEAR(stop.z, c.stop.z, 1e-3);
    if (c.length > 0) {
        EXPECT_NEAR(log.travelled, c.length, 1e-3);
    }

    // No jump: one step never moves the eye further than the step.
    double widest = 0.0;
    for (std::size_t i = 1; i < log.exact.size(); ++i)
        widest = std::max(widest, distance3(log.exact[i].position, log.exact[i - 1].position));
    EXPECT_LE(widest, step * 1.01);
    // The blended heading never turns by more than a fraction of a degree a
    // step, kink or not; on tangent track not even the piece's own heading.
    EXPECT_LT(largestTurn(log.poses), 0.1);
    if (c.tangentJoints) {
        EXPECT_LT(largestTurn(log.exact), 0.1);
    } else {
        EXPECT_GT(largestTurn(log.exact), 1.0);
    }
}

TEST_P(RidePathTest, RunsBackToWhereItStarted)
{
    const NetworkCase c = GetParam();
    RideLayout layout(c.layout);
    RideNetwork network(layout.doc.tables);
    RideRoute ride(network, blend);
    ASSERT_TRUE(ride.startOn(1, 0.0));
    const Point3 home = ride.exactPose().position;
    const double out = ride.advance(1000.0);
    const double back = ride.advance(-1000.0);
    EXPECT_NEAR(out, -back, 1e-9);
    EXPECT_NEAR(distance3(ride.exactPose().position, home), 0.0, 1e-6);
    EXPECT_EQ(ride.currentItem(), 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, RidePathTest, ::testing::ValuesIn(networkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RidePath, HelixClimbsEvenlyAndLooksUpItsGrade)
{
    RideLayout layout(helixNetwork);
    RideNetwork network(layout.doc.tables);
    RideRoute ride(network, blend);
    ASSERT_TRUE(ride.startOn(2, 0.0));
    const ItemRoute& helix = *network.routesFrom(2, layout.doc.tables.item(2)->ends[0]).front();
    const double z0 = helix.at(0).position.z;
    // The climb from z0 to 5 is spread over 450 degrees of radius 20.
    const double run = 20 * 2.5 * pi;
    const double grade = (5.0 - z0) / run;
    ride.advance(helix.length() / 2);
    EXPECT_NEAR(ride.exactPose().position.z, (z0 + 5.0) / 2, 1e-6);
    EXPECT_NEAR(ride.pose().grade, grade, 1e-3);
    // Halfway round 450 degrees from north of the centre: at 225 degrees.
    const double a = 225.0 * pi / 180;
    EXPECT_NEAR(ride.exactPose().position.x, 20 + 20 * std::sin(a), 1e-6);
    EXPECT_NEAR(ride.exactPose().position.y, -20 + 20 * std::cos(a), 1e-6);
    EXPECT_NEAR(wrapDegrees(ride.pose().heading - 315.0), 0.0, 0.01);
}

TEST(RidePath, BlendedHeadingEasesThroughAKink)
{
    RideLayout layout(easementNetwork);
    RideNetwork network(layout.doc.tables);
    RideRoute ride(network, blend);
    ASSERT_TRUE(ride.startOn(1, 0.0));
    // Well before the kink at x 20 the view looks due east; right at the
    // joint it looks half-way between east and the easement's heading.
    ride.advance(20.0 - 2 * blend);
    EXPECT_NEAR(ride.pose().heading, 90.0, 1e-9);
    ride.advance(2 * blend);
    const double easement = headingOf(10.0, -1.0);
    EXPECT_GT(ride.pose().heading, 90.5);
    EXPECT_LT(ride.pose().heading, easement - 0.5);
}

TEST(RidePath, ItemWithoutAWayCannotBeStartedOn)
{
    RideLayout layout(R"(TURNTABLE 5 0 0 0 0 N 1 0 0 0 10
T 6 10 0 90
END$SEGS
STRAIGHT 6 0 0 0 0 N 1 0 0 0 0
T 5 10 0 270
E 30 0 90
END$SEGS
)");
    RideNetwork network(layout.doc.tables);
    RideRoute ride(network, blend);
    EXPECT_FALSE(ride.startOn(5, 0.0));
    EXPECT_FALSE(ride.startOn(99, 0.0));
    // Riding towards the turntable stops at its rim.
    ASSERT_TRUE(ride.startOn(6, 5.0));
    EXPECT_NEAR(ride.advance(-100.0), -5.0, 1e-9);
    EXPECT_NEAR(ride.exactPose().position.x, 10.0, 1e-9);
}

} // namespace
