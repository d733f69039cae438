/*
 * Builds a look-along view matrix for an eye riding the track, and puts it into the view's camera.
 */
#include "view/ride_camera.h"

#include <cmath>
#include <numbers>

FloatMatrix cabView(const RidePose& pose, double eyeHeight)
{
    // From f below, heading 0 faces +y and heading 90 faces +x.
    const double h = pose.heading * std::numbers::pi / 180.0;
    // grade is rise over run; atan turns it into a pitch angle, so 0.02 gives about 1.15 degrees.
    const double p = std::atan(pose.grade);
    // Forward f, right-hand side s and up u of the eye; the layout's z is up.
    const double f[3] = {std::sin(h) * std::cos(p), std::cos(h) * std::cos(p), std::sin(p)};
    // s is horizontal and lies a quarter turn clockwise from f in plan; heading 0 gives s = (1, 0,
    // 0).
    const double s[3] = {std::cos(h), -std::sin(h), 0.0};
    // u = s x f; at heading 0 on the level this gives (0, 0, 1).
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    const double e[3] = {pose.position.x, pose.position.y, pose.position.z + eyeHeight};
    auto dot = [&e](const double* v) { return v[0] * e[0] + v[1] * e[1] + v[2] * e[2]; };
    FloatMatrix m;
    // The rotation's rows are s, u and -f; element (row r, column i) is stored at m[4 * i + r].
    for (int i = 0; i < 3; ++i) {
        m.m[4 * i + 0] = static_cast<float>(s[i]);
        m.m[4 * i + 1] = static_cast<float>(u[i]);
        m.m[4 * i + 2] = static_cast<float>(-f[i]);
        m.m[4 * i + 3] = 0.0f;
    }
    // The translation is minus the rotated eye; the third row is -f, so its entry comes out as
    // +f·e.
    m.m[12] = static_cast<float>(-dot(s));
    m.m[13] = static_cast<float>(-dot(u));
    m.m[14] = static_cast<float>(dot(f));
    m.m[15] = 1.0f;
    return m;
}

void placeCameraInCab(ViewCamera& camera, const RidePose& pose, double eyeHeight)
{
    camera.placement = cabView(pose, eyeHeight);
    // The user's rotation is dropped here; RideDriver saves it beforehand so that it can give it
    // back.
    camera.rotation = FloatMatrix{};
}
