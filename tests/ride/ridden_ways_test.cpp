// The ways a ride has been on, kept for the height profile: in the route's
// own direction, each once, whichever way the ride went over them.
#include <gtest/gtest.h>

#include "ride_fixture.h"

namespace {

// Three straights of 20 in end to end along y = 0, rising 1 in each.
const char* const line = R"(STRAIGHT 1 0 0 0 0 HO 1 0 0 0 0
E 0 0 270 9 0 0 0
T 2 20 0 90
END$SEGS
STRAIGHT 2 0 0 0 0 HO 1 0 0 0 0
T 1 20 0 270
T 3 40 0 90
END$SEGS
STRAIGHT 3 0 0 0 0 HO 1 0 0 0 0
T 2 40 0 270
E 60 0 90 9 0 0 3
END$SEGS
)";

struct Case {
    const char* name;
    std::vector<double> moves; // from 5 in into T2, heading east
    std::vector<int> items;
};

const Case cases[] = {
    {"within the first item", {3.0}, {2}},
    {"on to the open end", {100.0}, {2, 3}},
    {"backwards into the item behind", {-10.0}, {1, 2}},
    {"out, back past the start and out again", {20.0, -40.0, 30.0}, {1, 2, 3}},
    {"to and fro within the next item", {17.0, -2.0, 3.0, -1.0}, {2, 3}},
};

} // namespace

TEST(RiddenWays, EachWayOnceInTheRoutesDirection)
{
    RideLayout layout(line);
    ASSERT_TRUE(layout.opened);
    const RideNetwork network(layout.doc.tables);
    for (const Case& c : cases) {
        RideRoute ride(network, 0.5);
        ASSERT_TRUE(ride.startOn(2, 5.0)) << c.name;
        for (double m : c.moves)
            ride.advance(m);
        const std::vector<ItemRoute> ridden = ride.ridden();
        std::vector<int> items;
        for (const ItemRoute& w : ridden)
            items.push_back(w.item);
        EXPECT_EQ(items, c.items) << c.name;
        // End to end, eastwards: each way starts where the one before ends.
        for (std::size_t i = 0; i < ridden.size(); ++i) {
            const Point3 a = ridden[i].at(0.0).position, b = ridden[i].at(ridden[i].length()).position;
            EXPECT_NEAR(b.x - a.x, 20.0, 1e-3) << c.name << " way " << i;
            EXPECT_NEAR(b.z - a.z, 1.0, 1e-3) << c.name << " way " << i;
            if (i > 0)
                EXPECT_LT(distance3(a, ridden[i - 1].at(ridden[i - 1].length()).position), 1e-3) << c.name;
        }
    }
}

TEST(RiddenWays, NoneBeforeTheStart)
{
    RideLayout layout(line);
    const RideNetwork network(layout.doc.tables);
    RideRoute ride(network, 0.5);
    EXPECT_TRUE(ride.ridden().empty());
}
