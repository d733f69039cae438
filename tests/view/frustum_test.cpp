// Boxes seen or not by a projection: a plain perspective looking down -z
// from the origin (35 degrees, square picture, near 1, far 100).
#include <gtest/gtest.h>

#include <cmath>

#include "frustum_support.h"

namespace {

struct BoxCase {
    const char* name;
    Box box;
    bool outside;
    bool inside;
};

TEST(Frustum, BoxesInsideAndOutside)
{
    // At distance 10 the picture reaches 10 * tan(17.5 deg) = 3.15 to each side
    // (3.22 at 10.2).
    const BoxCase cases[] = {
        {"ahead", box(-1, -1, -11, 1, 1, -9), false, true},
        {"straddling the left side", box(-4, -1, -11, -3, 1, -9), false, false},
        {"beyond the left side", box(-5, -1, -10.2f, -3.3f, 1, -9.8f), true, false},
        {"above", box(-1, 3.3f, -10.2f, 1, 5, -9.8f), true, false},
        {"behind the eye", box(-1, -1, 2, 1, 1, 5), true, false},
        {"around the eye", box(-1, -1, -1, 1, 1, 1), false, false},
        {"past the far plane", box(-1, -1, -120, 1, 1, -101), true, false},
        {"across the far plane", box(-1, -1, -120, 1, 1, -90), false, false},
        {"a flat box across the view", box(-50, -50, -20, 50, 50, -20), false, false},
        {"a point ahead", box(0, 0, -50, 0, 0, -50), false, true},
    };
    const Frustum frustum(perspective());
    for (const BoxCase& c : cases) {
        EXPECT_EQ(frustum.outside(c.box), c.outside) << c.name;
        EXPECT_EQ(frustum.inside(c.box), c.inside) << c.name;
    }
}

TEST(Frustum, MarginWidensTheSidesOnly)
{
    // 3.3 is beyond the side even at 10.2 (3.22), inside once the side
    // lies 10 % farther out (3.54).
    const Box justBeside = box(3.3f, -1, -10.2f, 3.4f, 1, -9.8f);
    EXPECT_TRUE(Frustum(perspective()).outside(justBeside));
    EXPECT_FALSE(Frustum(perspective(), 0.1).outside(justBeside));
    EXPECT_TRUE(Frustum(perspective(), 0.1).outside(box(-1, -1, 2, 1, 1, 5)));
}

TEST(Frustum, EmptyBoxIsNeverSeen)
{
    EXPECT_TRUE(Frustum(perspective()).outside(Box{}));
    EXPECT_FALSE(Frustum(perspective()).inside(Box{}));
    Box one;
    one.add(0, 0, -10);
    EXPECT_FALSE(Frustum(perspective()).outside(one));
}

} // namespace
