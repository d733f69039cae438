#pragma once

#include <array>

#include "base/point3.h"

// The view a world opens with: the layout framed as the window's Fit frames
// it (a 35 degree field of view, 0.82 of twice the larger extent away, for a
// window of aspect 1.6), but seen from the south and from above at 60
// degrees rather than straight down.
struct FitView {
    Point3 eye;                    // layout coordinates, inches
    double downDegrees = 60;       // below the horizon, looking north
    double fieldOfView = 0.610865; // radians, vertical
};

// The fit view of the bounds (min x, min y, min z, max x, max y, max z); a
// layout without extent is seen from 10 inches away.
FitView fitView(const std::array<double, 6>& bounds);
