#pragma once

#include <array>

#include "mesh/immediate.h"

// An axis-aligned box in layout coordinates; empty until it takes a point.
struct Box {
    std::array<float, 3> low{1, 1, 1}, high{0, 0, 0};

    bool empty() const { return low[0] > high[0]; }
    void add(float x, float y, float z);
    void add(const gli::Vertex* first, const gli::Vertex* last);
};

// The space a projection shows: the six planes of clip space read back into
// layout coordinates from the product of projection and model-view
// (column-major), widened on the screen by a margin (a fraction of the
// picture's half width and height) so that what reaches into the picture
// only by a line's width still counts as seen.
class Frustum {
public:
    explicit Frustum(const std::array<float, 16>& modelViewProjection, double margin = 0);
    // True when the box lies wholly outside one of the planes (an empty box
    // is always outside).
    bool outside(const Box& box) const;
    // True when the box lies wholly inside every plane (an empty box never
    // does).
    bool inside(const Box& box) const;

private:
    std::array<std::array<double, 4>, 6> planes{};
};
