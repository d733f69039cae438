#pragma once

// Projections and boxes for the tests of what a view sees.

#include <array>
#include <cmath>

#include "view/frustum.h"

// A perspective of 35 degrees looking down -z from the origin, square, near
// 1 and far as given, column-major.
inline std::array<float, 16> perspective(double far = 100)
{
    const double f = 1.0 / std::tan(17.5 * M_PI / 180), n = 1;
    std::array<float, 16> m{};
    m[0] = static_cast<float>(f);
    m[5] = static_cast<float>(f);
    m[10] = static_cast<float>((far + n) / (n - far));
    m[11] = -1;
    m[14] = static_cast<float>(2 * far * n / (n - far));
    return m;
}

inline Box box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    Box b;
    b.add(x0, y0, z0);
    b.add(x1, y1, z1);
    return b;
}
