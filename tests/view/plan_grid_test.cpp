// Points held in plan cells: what is within reach of a place is found among
// the cells around it, in the order the points were added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "view/plan_grid.h"

namespace {

TEST(PlanGrid, FindsEveryPointWithinReachInOrderAndLeavesFarCellsOut)
{
    PlanGrid grid(100);
    const double points[][2] = {
        {10, 10},      // 0: the eye's cell
        {-30, 5},      // 1: the cell to the west, 40 away
        {180, 90},     // 2: out of reach, but in a cell the reach touches
        {350, 10},     // 3: three cells east: never looked at
        {10, -250},    // 4: three cells south
        {-99.9, 99.9}, // 5: the far corner of a touched cell
    };
    for (int i = 0; i < 6; ++i)
        grid.add(i, points[i][0], points[i][1]);
    grid.add(6, std::numeric_limits<double>::quiet_NaN(), 0);
    std::vector<int> found;
    grid.near(60, 40, 100, found);
    EXPECT_EQ(found, (std::vector<int>{0, 1, 2, 5, 6}));
    // Every point within reach of any place is among those found there.
    int within = 0;
    for (double x = -300; x <= 300; x += 37)
        for (double y = -300; y <= 300; y += 41) {
            grid.near(x, y, 100, found);
            for (int i = 0; i < 6; ++i)
                if (std::hypot(points[i][0] - x, points[i][1] - y) < 100 && ++within)
                    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i))
                        << x << " " << y << " " << i;
            EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        }
    EXPECT_GT(within, 20);
    grid.clear();
    grid.near(60, 40, 100, found);
    EXPECT_TRUE(found.empty());
}

} // namespace
