#include <gtest/gtest.h>

#include <cmath>

#include "ride_fixture.h"

namespace {

// The shipped example: a turntable, a straight, a turnout, a curve, an
// easement, Cornu and Bezier track, a hidden straight, a helix to the upper
// level, a straight and sectional track to an open end.
TEST(RideNetwork, RidesThroughTheExampleFromTheTurntableToTheUpperLevel)
{
    CRavloViewerDoc doc("");
    ASSERT_TRUE(doc.onOpenDocument(std::string(RAVLO_SOURCE_DIR) + "/examples/every_track.mrv"));
    RideNetwork network(doc.tables);
    RideRoute ride(network, 1.23);
    ASSERT_TRUE(ride.startOn(1, 0.0));
    const RideLog log = runRide(ride, 0.01);
    EXPECT_EQ(log.items, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 12}));
    EXPECT_NEAR(log.exact.back().position.x, 20.0, 1e-3);
    EXPECT_NEAR(log.exact.back().position.y, 110.0, 1e-3);
    double widest = 0.0, sharpest = 0.0;
    for (std::size_t i = 1; i < log.exact.size(); ++i) {
        widest = std::max(widest, distance3(log.exact[i].position, log.exact[i - 1].position));
        sharpest =
            std::max(sharpest, std::fabs(wrapDegrees(log.poses[i].heading - log.poses[i - 1].heading)));
    }
    EXPECT_LE(widest, 0.0101);
    // The helix starts at right angles to the hidden straight; blended, the
    // turn is spread over the blend.
    EXPECT_LT(sharpest, 0.6);
    // The upper level is 6 inches up.
    EXPECT_NEAR(log.exact.back().position.z, 6.0, 1e-3);
}

struct BrokenCase {
    const char* name;
    const char* records;
    bool rideable = true; // some item has a way to start a ride on
};

// Records that make poor track: every ride on them ends, none crashes.
const BrokenCase brokenCases[] = {
    {"CurveWithOneEnd", "CURVE 1 0 0 0 0 N 1 0 0 0 10 0\nT 2 10 0 90\nEND\n"
                        "STRAIGHT 2 0 0 0 0 N 1\nT 1 10 0 270\nE 20 0 90\nEND\n"},
    {"TurnoutWithoutPieces", "TURNOUT 1 0 0 0 0 N 1 0 0 0 0 \"Empty\"\nT 2 0 0 90\nE -5 0 270\nEND\n"
                             "STRAIGHT 2 0 0 0 0 N 1\nT 1 0 0 270\nE 10 0 90\nEND\n"},
    {"CornuWithoutPieces", "CORNU 1 0 0 0 0 N 1\nE 0 0 270\nT 2 10 0 90\nEND\n"
                           "STRAIGHT 2 0 0 0 0 N 1\nT 1 10 0 270\nE 20 0 90\nEND\n"},
    {"ZeroLengthLoop", "STRAIGHT 1 0 0 0 0 N 1\nT 2 5 5 90\nT 2 5 5 270\nEND\n"
                       "STRAIGHT 2 0 0 0 0 N 1\nT 1 5 5 270\nT 1 5 5 90\nEND\n"},
    {"JoinedToItself", "STRAIGHT 1 0 0 0 0 N 1\nT 1 0 0 270\nT 1 10 0 90\nEND\n"},
    {"JoinedToAMissingItem", "STRAIGHT 1 0 0 0 0 N 1\nT 9 0 0 270\nT 8 10 0 90\nEND\n"},
    // No end of the turnout lies on its piece: it has no way through.
    {"TurnoutEndsAwayFromItsPieces",
     "TURNOUT 1 0 0 0 0 N 1 0 0 0 0 \"Far\"\nS 0 0.35 0 0 10 0\nE 50 50 90\nE 60 60 270\nEND\n", false},
    {"HelixWithEndsAtOneAngle",
     "CURVE 1 0 0 0 0 N 1 0 0 0 10 3\nE 0 10 270 9 0 0 0\nE 0 10 90 9 0 0 9\nEND\n"},
    {"HugeSweep", "TURNOUT 1 0 0 0 0 N 1 0 0 0 0 \"Spin\"\nC 0 0.35 10 0 0 0 1e9\nE 0 10 270\nEND\n"},
};

class BrokenTrackTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTrackTest, RidesEndWithoutFault)
{
    RideLayout layout(GetParam().records);
    ASSERT_TRUE(layout.opened);
    RideNetwork network(layout.doc.tables);
    int started = 0;
    for (int item = 0; item <= 10; ++item) {
        RideRoute ride(network, 1.0);
        if (!ride.startOn(item, 3.0))
            continue;
        ++started;
        for (double step : {1000.0, -2000.0, 0.5, -0.5}) {
            ride.advance(step);
            const RidePose p = ride.pose();
            EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
                        std::isfinite(p.position.z));
            EXPECT_TRUE(std::isfinite(p.heading) && std::isfinite(p.grade));
        }
        // Frame after frame the route holds a bounded number of ways, also
        // on a loop without length.
        for (int frame = 0; frame < 40; ++frame)
            ride.advance(0.1);
        EXPECT_LE(ride.wayCount(), 4096u);
    }
    // A ride starts wherever the layout has a way to ride on.
    EXPECT_EQ(started > 0, GetParam().rideable) << started << " rides started";
}

INSTANTIATE_TEST_SUITE_P(Layouts, BrokenTrackTest, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Three hundred short straights in a row, 2 inches each, ending open at x 600.
std::string shortPieces()
{
    std::string text;
    for (int i = 1; i <= 300; ++i) {
        const int x0 = 2 * (i - 1), x1 = 2 * i;
        text += "STRAIGHT " + std::to_string(i) + " 0 0 0 0 N 1\n";
        text += (i == 1 ? "E " : "T " + std::to_string(i - 1) + " ") + std::to_string(x0) + " 0 270\n";
        text += (i == 300 ? "E " : "T " + std::to_string(i + 1) + " ") + std::to_string(x1) + " 0 90\nEND\n";
    }
    return text;
}

TEST(RideNetwork, OneLongMoveCrossesManyItemsAndStopsOnlyAtTheEnd)
{
    RideLayout layout(shortPieces());
    RideNetwork network(layout.doc.tables);
    RideRoute ride(network, 0.5);
    ASSERT_TRUE(ride.startOn(1, 595.0));
    EXPECT_NEAR(ride.exactPose().position.x, 595.0, 1e-9);
    EXPECT_EQ(ride.currentItem(), 298);
    EXPECT_NEAR(ride.advance(1e6), 5.0, 1e-9);
    EXPECT_NEAR(ride.advance(-1e6), -600.0, 1e-9);
    EXPECT_EQ(ride.currentItem(), 1);
}

} // namespace
