#include "view/track_colours.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<unsigned char>(std::lround(a[i] + (b[i] - a[i]) * t));
    return out;
}

// Height of the ribbon above the rail tops, in inches.
constexpr double kLift = 0.02;

} // namespace

Rgb gradeColour(double gradePercent, double limitPercent)
{
    const double g = std::abs(gradePercent);
    if (limitPercent <= 0.0)
        return g > 0.0 ? kSteepColour : kLevelColour;
    const double t = g / limitPercent;
    if (t <= 1.0)
        return mix(kLevelColour, kLimitColour, t);
    return mix(kBeyondColour, kSteepColour, std::min(1.0, (t - 1.0) * 2.0));
}

void drawColouredChords(const std::vector<ColouredChord>& chords)
{
    if (chords.empty())
        return;
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    // Drawn over the rails it lies on without fighting them for depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glBegin(GL_QUADS);
    for (const ColouredChord& c : chords) {
        const double dx = c.b.x - c.a.x, dy = c.b.y - c.a.y;
        const double length = std::hypot(dx, dy);
        if (length <= 0.0)
            continue;
        const double px = -dy / length * c.halfWidth, py = dx / length * c.halfWidth;
        glColor3ub(c.colour[0], c.colour[1], c.colour[2]);
        glVertex3d(c.a.x + px, c.a.y + py, c.a.z + kLift);
        glVertex3d(c.b.x + px, c.b.y + py, c.b.z + kLift);
        glVertex3d(c.b.x - px, c.b.y - py, c.b.z + kLift);
        glVertex3d(c.a.x - px, c.a.y - py, c.a.z + kLift);
    }
    glEnd();
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (cull)
        glEnable(GL_CULL_FACE);
    if (lighting)
        glEnable(GL_LIGHTING);
}
