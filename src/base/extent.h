#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "base/point3.h"

// A box around what is drawn: min x, min y, min z, max x, max y, max z in
// inches, the order of the document's bounds. Empty until a point is added;
// points that are not finite numbers are left out.
struct Extent {
    std::array<double, 6> box{};
    bool empty = true;

    void add(const Point3& p)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return;
        if (empty) {
            box = {p.x, p.y, p.z, p.x, p.y, p.z};
            empty = false;
            return;
        }
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::min(box[2], p.z);
        box[3] = std::max(box[3], p.x);
        box[4] = std::max(box[4], p.y);
        box[5] = std::max(box[5], p.z);
    }
    // Adds a box in the same order (its two corners).
    void add(const std::array<double, 6>& b)
    {
        add(Point3{b[0], b[1], b[2]});
        add(Point3{b[3], b[4], b[5]});
    }
    // Adds a horizontal disc of the given radius around a point.
    void addDisc(const Point3& centre, double radius)
    {
        add(Point3{centre.x - radius, centre.y - radius, centre.z});
        add(Point3{centre.x + radius, centre.y + radius, centre.z});
    }
};
