/*
 * Works out the eye position a world opens with from the layout's bounds. The eye stands south of
 * the bounds' centre and above it, far enough back for the fixed field of view, looking down at
 * downDegrees.
 */
#include "export/fit_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

FitView fitView(const std::array<double, 6>& bounds)
{
    const double width = bounds[3] - bounds[0];
    const double depth = bounds[4] - bounds[1];
    const double aspect = 1.6;
    // Width 16, depth 8 and max z 1 give 0.82 * (2 * max(10, 8) + 1) = 17.22.
    double distance = 0.82 * (2.0 * std::max(width / aspect, depth) + bounds[5]);
    // The negated test also sends NaN to the 10-inch fallback, along with zero and negative
    // distances.
    if (!(distance > 0.0001) || !std::isfinite(distance))
        distance = 10.0;
    FitView view;
    view.fieldOfView = 35.0 * std::numbers::pi / 180.0;
    // At 60 degrees down the tilt is 30 degrees, so the eye is distance * 0.5 south of the centre
    // and distance * 0.866 above it.
    const double tilt = (90.0 - view.downDegrees) * std::numbers::pi / 180.0;
    const double cx = (bounds[0] + bounds[3]) / 2, cy = (bounds[1] + bounds[4]) / 2;
    const double cz = (bounds[2] + bounds[5]) / 2;
    view.eye = {cx, cy - distance * std::sin(tilt), cz + distance * std::cos(tilt)};
    // A non-finite eye falls back to a fixed point 5 south and 8.66 up, which is 10 away at the 60
    // degree angle.
    if (!std::isfinite(view.eye.x) || !std::isfinite(view.eye.y) || !std::isfinite(view.eye.z))
        view.eye = {0, -5, 8.66};
    return view;
}
