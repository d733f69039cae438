// Owners held in plan cells are seen exactly as testing each owner's box
// against the view sees them, wherever the view and the cells cut across
// each other.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "frustum_support.h"
#include "view/owner_cells.h"

namespace {

// Looking straight down on the plan from height h above (cx, cy), far 10000.
std::array<float, 16> lookingDown(double cx, double cy, double h)
{
    std::array<float, 16> m = perspective(10000);
    // Times the model-view that moves (cx, cy, h) to the eye.
    m[12] = -m[0] * static_cast<float>(cx);
    m[13] = -m[5] * static_cast<float>(cy);
    m[14] += -m[10] * static_cast<float>(h);
    m[15] = static_cast<float>(h);
    return m;
}

TEST(OwnerCells, SeeTheOwnersThatTheirOwnBoxesShow)
{
    // Small boxes and long ones across many cells, empty boxes, and boxes
    // with coordinates that are not numbers or huge.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-600, 600), size(0, 30), height(-5, 20);
    std::vector<Box> boxes;
    for (int i = 0; i < 3000; ++i) {
        const float x = place(rng), y = place(rng), z = height(rng);
        const float w = i % 50 == 0 ? 400.0f : size(rng);
        boxes.push_back(box(x, y, z, x + w, y + size(rng), z + 2));
    }
    boxes.push_back(Box{});
    boxes.push_back(box(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1, 1, 1));
    boxes.push_back(box(3e30f, 3e30f, 0, 3e30f, 3e30f, 0));
    OwnerCells cells(100);
    cells.build(boxes);
    ASSERT_EQ(cells.owners(), boxes.size());

    // Views of the whole plan, of a part, of a corner, of nothing.
    const std::array<float, 16> views[] = {lookingDown(0, 0, 2500), lookingDown(130, -40, 300),
                                           lookingDown(-550, 560, 120), lookingDown(5000, 0, 100)};
    int seenSomewhere = 0, hiddenSomewhere = 0;
    for (const auto& view : views) {
        const Frustum frustum(view, 0.01);
        std::vector<char> seen;
        cells.inView(frustum, seen);
        ASSERT_EQ(seen.size(), boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(seen[i] != 0, !frustum.outside(boxes[i])) << "owner " << i;
            seenSomewhere += seen[i] != 0;
            hiddenSomewhere += seen[i] == 0;
        }
    }
    // The views did cut across the owners.
    EXPECT_GT(seenSomewhere, 3000);
    EXPECT_GT(hiddenSomewhere, 3000);
}

TEST(OwnerCells, BuiltAnewForgetsTheOwnersBefore)
{
    OwnerCells cells(100);
    cells.build({box(0, 0, 0, 1, 1, 1), box(50, 50, 0, 51, 51, 1)});
    cells.build({box(400, 400, 0, 401, 401, 1)});
    std::vector<char> seen;
    cells.inView(Frustum(lookingDown(0, 0, 50)), seen);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 0);
    cells.inView(Frustum(lookingDown(400, 400, 50)), seen);
    EXPECT_EQ(seen[0], 1);
}

} // namespace
