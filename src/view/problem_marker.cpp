#include "view/problem_marker.h"

#include <GL/gl.h>

#include <cmath>
#include <initializer_list>

namespace {

// Sizes in inches: seen from the camera's fly-to distance the ring spans a
// good part of the picture.
constexpr double kRingInner = 1.2;
constexpr double kRingOuter = 1.8;
constexpr double kPinHeight = 4.0;
constexpr double kBallRadius = 0.5;
constexpr int kSegments = 48;

void drawRing(const Point3& c)
{
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= kSegments; ++i) {
        const double a = 2 * M_PI * i / kSegments;
        const double x = std::cos(a), y = std::sin(a);
        glVertex3d(c.x + kRingOuter * x, c.y + kRingOuter * y, c.z);
        glVertex3d(c.x + kRingInner * x, c.y + kRingInner * y, c.z);
    }
    glEnd();
}

// The pin as two crossed upright strips, so that it shows from every side.
void drawPin(const Point3& c)
{
    const double w = 0.12;
    glBegin(GL_QUADS);
    glVertex3d(c.x - w, c.y, c.z);
    glVertex3d(c.x + w, c.y, c.z);
    glVertex3d(c.x + w, c.y, c.z + kPinHeight);
    glVertex3d(c.x - w, c.y, c.z + kPinHeight);
    glVertex3d(c.x, c.y - w, c.z);
    glVertex3d(c.x, c.y + w, c.z);
    glVertex3d(c.x, c.y + w, c.z + kPinHeight);
    glVertex3d(c.x, c.y - w, c.z + kPinHeight);
    glEnd();
}

// A ball of latitude bands.
void drawBall(const Point3& c)
{
    constexpr int bands = 8;
    for (int b = 0; b < bands; ++b) {
        const double t0 = M_PI * b / bands - M_PI / 2, t1 = M_PI * (b + 1) / bands - M_PI / 2;
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i <= 16; ++i) {
            const double a = 2 * M_PI * i / 16;
            for (double t : {t0, t1})
                glVertex3d(c.x + kBallRadius * std::cos(t) * std::cos(a),
                           c.y + kBallRadius * std::cos(t) * std::sin(a), c.z + kBallRadius * std::sin(t));
        }
        glEnd();
    }
}

} // namespace

void drawProblemMarker(const Point3& place)
{
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool depth = glIsEnabled(GL_DEPTH_TEST);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColor3ub(kProblemMarkerRgb[0], kProblemMarkerRgb[1], kProblemMarkerRgb[2]);
    drawRing(place);
    drawPin(place);
    drawBall({place.x, place.y, place.z + kPinHeight});
    if (cull)
        glEnable(GL_CULL_FACE);
    if (depth)
        glEnable(GL_DEPTH_TEST);
    if (lighting)
        glEnable(GL_LIGHTING);
}
