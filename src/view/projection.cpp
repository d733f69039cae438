/*
 * Builds 4x4 projection matrices in OpenGL's column-major order, computed in double and stored as
 * float.
 */
#include "view/projection.h"

#include <cmath>

FloatMatrix perspective(double fovyDegrees, double aspect, double nearPlane, double farPlane)
{
    const double half = fovyDegrees / 2 * M_PI / 180;
    const double depth = farPlane - nearPlane;
    // The cotangent of the half angle; for a fovy of 90 degrees the half angle is 45 degrees and
    // the cotangent is 1.
    const double cotangent = std::cos(half) / std::sin(half);
    FloatMatrix p;
    // Every element is zeroed first, since only five are set; m[15] stays 0 and m[11] = -1 makes
    // clip w equal to -z.
    p.m = {};
    p.m[0] = static_cast<float>(cotangent / aspect);
    p.m[5] = static_cast<float>(cotangent);
    p.m[10] = static_cast<float>(-(farPlane + nearPlane) / depth);
    p.m[11] = -1.0f;
    p.m[14] = static_cast<float>(-2 * nearPlane * farPlane / depth);
    return p;
}

FloatMatrix orthographic(double left, double right, double bottom, double top, double nearPlane,
                         double farPlane)
{
    FloatMatrix p;
    p.m[0] = static_cast<float>(2 / (right - left));
    p.m[5] = static_cast<float>(2 / (top - bottom));
    // Negative because the camera looks down -z, so a larger distance must map towards depth +1.
    p.m[10] = static_cast<float>(-2 / (farPlane - nearPlane));
    p.m[12] = static_cast<float>(-(right + left) / (right - left));
    p.m[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    p.m[14] = static_cast<float>(-(farPlane + nearPlane) / (farPlane - nearPlane));
    return p;
}
