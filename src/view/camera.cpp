/*
 * Builds single-precision camera matrices and moves a ViewCamera for fitting, mouse drags, the
 * wheel and flying to a point. Changes to placement are premultiplied, so they act in eye space,
 * while orbits of rotation are postmultiplied, so they turn about the layout origin. A drag starts
 * with pressButton and continues through dragStep, which turns each mouse delta into a step chosen
 * by navigationMode. The right-button turns and flyTo read lastModelView, which must hold the last
 * drawn frame's matrix.
 */
#include "view/camera.h"

#include <algorithm>
#include <cmath>

// Each element r[row, col] sums a[row, k] * b[k, col] in floats, with m[4 * col + row] addressing
// column-major storage.
FloatMatrix multiply(const FloatMatrix& a, const FloatMatrix& b)
{
    FloatMatrix r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a.m[4 * k + row] * b.m[4 * col + k];
            r.m[4 * col + row] = s;
        }
    return r;
}

FloatMatrix translation(double a, double b, double c)
{
    FloatMatrix t;
    t.m[12] = static_cast<float>(a);
    t.m[13] = static_cast<float>(b);
    t.m[14] = static_cast<float>(c);
    return t;
}

FloatMatrix rotationAbout(double degrees, double x, double y, double z)
{
    FloatMatrix r;
    const float len = std::sqrt(static_cast<float>(x * x + y * y + z * z));
    // A zero axis gives the identity rather than a division by zero.
    if (len == 0.0f)
        return r;
    const float ux = static_cast<float>(x) / len, uy = static_cast<float>(y) / len,
                uz = static_cast<float>(z) / len;
    const float rad = static_cast<float>(degrees * M_PI / 180.0);
    const float c = std::cos(rad), s = std::sin(rad), t = 1.0f - c;
    // Column-major: m[4 * col + row].
    r.m[0] = ux * ux * t + c;
    r.m[1] = uy * ux * t + uz * s;
    r.m[2] = uz * ux * t - uy * s;
    r.m[4] = ux * uy * t - uz * s;
    r.m[5] = uy * uy * t + c;
    r.m[6] = uz * uy * t + ux * s;
    r.m[8] = ux * uz * t + uy * s;
    r.m[9] = uy * uz * t - ux * s;
    r.m[10] = uz * uz * t + c;
    return r;
}

DepthRange depthRangeFor(const std::array<double, 6>& box, const Point3& eye)
{
    const double e[3] = {eye.x, eye.y, eye.z};
    double inside = 0.0;   // squared distance from the eye to the box
    double farthest = 0.0; // squared distance to the farthest corner
    for (int i = 0; i < 3; ++i) {
        const double lo = box[i] - e[i];
        const double hi = box[i + 3] - e[i];
        // gap is how far the eye lies outside the box along one axis, and 0 when it is between the
        // faces. Example: a box from 0 to 10 on each axis with the eye at (5, 5, 20) gives gaps 0,
        // 0 and 10. So inside is 100 and farthest is 25 + 25 + 400 = 450. The far plane is
        // max(1000, 23.3) = 1000 and the near plane max(0.05, 5) = 5.
        const double gap = lo > 0.0 ? lo : (hi < 0.0 ? -hi : 0.0);
        inside += gap * gap;
        farthest += std::max(lo * lo, hi * hi);
    }
    DepthRange r;
    // A non-finite box or eye keeps the default planes of 0.01 and 1000.
    if (!std::isfinite(inside) || !std::isfinite(farthest))
        return r;
    r.farPlane = std::max(1000.0, 1.05 * std::sqrt(farthest) + 1.0);
    r.nearPlane = std::max(0.05, 0.5 * std::sqrt(inside));
    return r;
}

std::string modeStatusText(int mode)
{
    switch (mode) {
    case ZoomMode:
        return "Zoom";
    case PanMode:
        // The trailing space makes every named mode's text four characters long.
        return "Pan ";
    case TurnMode:
        return "Turn";
    case RollMode:
        return "Roll";
    case RideMode:
        return "Ride";
    default:
        return "";
    }
}

std::string unitStatusText(bool centimetres)
{
    return centimetres ? "[cm]" : "[inch]";
}

void ViewCamera::moveCamera(FloatMatrix& m, double a, double b, double c)
{
    m = multiply(translation(a, b, c), m);
}

void ViewCamera::turnCamera(FloatMatrix& m, double degrees, int k)
{
    // The comparisons pick the unit axis; for example, k = 1 gives (0, 1, 0).
    m = multiply(rotationAbout(degrees, k == 0, k == 1, k == 2), m);
}

void ViewCamera::orbitModel(FloatMatrix& m, double degrees, double x, double y, double z)
{
    m = multiply(m, rotationAbout(degrees, x, y, z));
}

void ViewCamera::resetCamera()
{
    placement = FloatMatrix();
    rotation = FloatMatrix();
}

void ViewCamera::fit(const std::array<double, 6>& bounds, double aspect)
{
    resetCamera();
    navigationMode = ZoomMode;
    const double width = bounds[3] - bounds[0];
    const double depth = bounds[4] - bounds[1];
    // Example: with x from 0 to 40, y from 0 to 20, max z 2 and aspect 2, width / aspect and depth
    // are both 20. So distance is 42 and the placement is translated by (-20, -10, -34.44).
    const double distance = 2.0 * std::max(width / aspect, depth) + bounds[5];
    // A degenerate layout gets a fixed step back of 10 without centring.
    if (distance > 0.0001)
        moveCamera(placement, -(bounds[0] + bounds[3]) / 2, -(bounds[1] + bounds[4]) / 2, -0.82 * distance);
    else
        moveCamera(placement, 0, 0, -10);
}

void ViewCamera::pressButton(int x, int y)
{
    lastMouse[0] = x;
    lastMouse[1] = y;
    dragging = true;
}

bool ViewCamera::dragStep(int x, int y, DragState state)
{
    if (!dragging)
        return false;
    const float dx = static_cast<float>(x - lastMouse[0]);
    const float dy = static_cast<float>(y - lastMouse[1]);
    if (state == DragState::LeftOnly)
        leftDrag(dx, dy);
    else if (state == DragState::RightOnly)
        rightDrag(dx, dy);
    else {
        // Any other buttons end the drag, and later moves do nothing until pressButton starts a
        // new one.
        dragging = false;
        return false;
    }
    // The last position advances only after a step, so each step uses the move since the previous
    // one.
    lastMouse[0] = x;
    lastMouse[1] = y;
    return true;
}

// Each quotient is a float divided by a float constant, widened afterwards.
static double q(float v, float by)
{
    return static_cast<double>(v / by);
}

void ViewCamera::leftDrag(float dx, float dy)
{
    switch (navigationMode) {
    case ZoomMode:
        // Zoom moves 1 unit sideways per 1000 pixels and 1 unit in depth per 100. For example, a
        // 50-pixel move up (dy = -50) brings the scene 0.5 closer.
        moveCamera(placement, q(-dx, 1000.0f), 0, q(-dy, 100.0f));
        break;
    case PanMode:
        moveCamera(placement, q(-dx, 20.0f), q(dy, 20.0f), 0);
        break;
    case TurnMode:
        turnCamera(placement, q(dx, 10.0f), 1);
        turnCamera(placement, q(dy, 10.0f), 0);
        break;
    case RollMode:
        turnCamera(placement, q(-dx, 10.0f), 2);
        break;
    default:
        break;
    }
}

void ViewCamera::rightDrag(float dx, float dy)
{
    switch (navigationMode) {
    case ZoomMode:
        moveCamera(placement, q(dx, 1000.0f), 0, q(-dy, 100.0f));
        break;
    case PanMode:
        moveCamera(placement, q(-dx, 100.0f), q(dy, 100.0f), 0);
        break;
    case TurnMode: {
        // The inverse of the last frame's model-view turns the screen's up and right directions
        // into layout directions. The model therefore turns about axes that look vertical and
        // horizontal on the screen.
        const Matrix4 inverse = invertMatrix(lastModelView);
        const Vector4 u = transformPoint(inverse, {0, 1, 0, 0});
        const Vector4 v = transformPoint(inverse, {1, 0, 0, 0});
        orbitModel(rotation, q(dx, 5.0f), u[0], u[1], u[2]);
        orbitModel(rotation, q(dy, 5.0f), v[0], v[1], v[2]);
        break;
    }
    case RollMode: {
        Vector4 w = transformPoint(invertMatrix(lastModelView), {0, 0, 1, 0});
        const double len = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2] + w[3] * w[3]);
        if (len > 0)
            for (double& c : w)
                c /= len;
        orbitModel(rotation, q(dx, 5.0f), w[0], w[1], w[2]);
        break;
    }
    default:
        break;
    }
}

void ViewCamera::wheel(int delta)
{
    // One notch of 120 moves the scene 1.2 along the eye's z.
    moveCamera(placement, 0, 0, delta / 100.0);
}

void ViewCamera::flyTo(const Point3& centre)
{
    const Vector4 p = transformPoint(lastModelView, {centre.x, centre.y, centre.z, 1});
    // p is the point in eye coordinates; this translation puts it at (0, 0, -30), straight ahead
    // of the eye.
    moveCamera(placement, -p[0], -p[1], -p[2] - 30);
}
