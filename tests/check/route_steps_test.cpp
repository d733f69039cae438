// A route told by items and the places of their ends, found again in the
// network of the same layout read anew, and not found once an item is gone.
#include <gtest/gtest.h>

#include "../support/temp_layout.h"
#include "check/height_profile.h"
#include "check/route_steps.h"
#include "doc/document.h"
#include "ride/ride_network.h"

namespace {

// Three straights of 20 in end to end eastwards, climbing to 2 in.
const std::string header = "LAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n";
const std::string t1 = "STRAIGHT 1 0 0 0 0 HO 1 0 0 0 0\nE 0 0 270 9 0 0 0\nT 2 20 0 90\nEND$SEGS\n";
const std::string t2 = "STRAIGHT 2 0 0 0 0 HO 1 0 0 0 0\nT 1 20 0 270\nT 3 40 0 90\nEND$SEGS\n";
const std::string t3 = "STRAIGHT 3 0 0 0 0 HO 1 0 0 0 0\nT 2 40 0 270\nE 60 0 90 9 0 0 2\nEND$SEGS\n";

struct Loaded {
    explicit Loaded(const std::string& text) : file(header + text)
    {
        opened = doc.onOpenDocument(file.path());
    }
    TempLayout file;
    CRavloViewerDoc doc{""};
    bool opened = false;
};

} // namespace

TEST(RouteSteps, FoundAgainInTheLayoutReadAnew)
{
    Loaded first(t1 + t2 + t3);
    ASSERT_TRUE(first.opened);
    const RideNetwork before(first.doc.tables);
    // Westwards from T3 to T1: every way enters by the item's second end.
    const std::vector<ItemRoute> route = routeBetween(before, 3, 1);
    ASSERT_EQ(route.size(), 3u);
    const std::vector<RouteStep> steps = routeSteps(route, before);
    ASSERT_EQ(steps.size(), 3u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].item, 3 - static_cast<int>(i));
        EXPECT_EQ(steps[i].entry, 1);
        EXPECT_EQ(steps[i].exit, 0);
        EXPECT_NEAR(steps[i].length, route[i].length(), 1e-9);
    }

    // Read in another order, the ends are numbered otherwise.
    Loaded again(t3 + t1 + t2);
    ASSERT_TRUE(again.opened);
    const RideNetwork after(again.doc.tables);
    const std::vector<ItemRoute> found = routeOfSteps(steps, after);
    ASSERT_EQ(found.size(), 3u);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].item, route[i].item);
        EXPECT_NEAR(found[i].length(), route[i].length(), 1e-6);
        const Point3 a = found[i].at(0.0).position, b = route[i].at(0.0).position;
        EXPECT_NEAR(a.x, b.x, 1e-6);
        EXPECT_NEAR(a.z, b.z, 1e-6);
    }

    // Without T2 the route is gone.
    Loaded without(t1 + t3);
    ASSERT_TRUE(without.opened);
    EXPECT_TRUE(routeOfSteps(steps, RideNetwork(without.doc.tables)).empty());
}
