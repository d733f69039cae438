#include "view/frustum.h"

#include <algorithm>

void Box::add(float x, float y, float z)
{
    if (empty()) {
        low = high = {x, y, z};
        return;
    }
    const float p[3] = {x, y, z};
    for (std::size_t i = 0; i < 3; ++i) {
        low[i] = std::min(low[i], p[i]);
        high[i] = std::max(high[i], p[i]);
    }
}

void Box::add(const gli::Vertex* first, const gli::Vertex* last)
{
    for (; first != last; ++first)
        add(first->x, first->y, first->z);
}

Frustum::Frustum(const std::array<float, 16>& m, double margin)
{
    // Row r of the matrix is m[r], m[4 + r], m[8 + r], m[12 + r]; a point
    // is inside while -w <= x, y, z <= w, with w widened for x and y.
    auto row = [&m](int r) {
        return std::array<double, 4>{m[static_cast<std::size_t>(r)], m[static_cast<std::size_t>(4 + r)],
                                     m[static_cast<std::size_t>(8 + r)], m[static_cast<std::size_t>(12 + r)]};
    };
    const std::array<double, 4> w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<double, 4> a = row(axis);
        const double widen = axis < 2 ? 1 + margin : 1;
        for (int k = 0; k < 4; ++k) {
            planes[static_cast<std::size_t>(2 * axis)][static_cast<std::size_t>(k)] =
                widen * w[static_cast<std::size_t>(k)] + a[static_cast<std::size_t>(k)];
            planes[static_cast<std::size_t>(2 * axis + 1)][static_cast<std::size_t>(k)] =
                widen * w[static_cast<std::size_t>(k)] - a[static_cast<std::size_t>(k)];
        }
    }
}

namespace {

// How far the box's corner farthest along the plane's normal (or, when
// `nearest`, the one least far) lies on the plane's inner side.
double cornerSide(const std::array<double, 4>& p, const Box& box, bool nearest)
{
    const auto pick = [&](std::size_t axis) {
        return (p[axis] >= 0) != nearest ? box.high[axis] : box.low[axis];
    };
    return p[0] * pick(0) + p[1] * pick(1) + p[2] * pick(2) + p[3];
}

} // namespace

bool Frustum::outside(const Box& box) const
{
    if (box.empty())
        return true;
    for (const auto& p : planes)
        if (cornerSide(p, box, false) < 0)
            return true;
    return false;
}

bool Frustum::inside(const Box& box) const
{
    if (box.empty())
        return false;
    for (const auto& p : planes)
        if (cornerSide(p, box, true) < 0)
            return false;
    return true;
}
