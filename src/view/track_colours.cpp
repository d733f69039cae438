/*
 * Maps a grade to a colour on a four-stop scale, and turns coloured centre-line chords into flat
 * quads lifted just above the rails.
 */
#include "view/track_colours.h"

#include <algorithm>
#include <cmath>

#include "view/stream_geometry.h"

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
    // Past the limit, the blend restarts from orange and reaches red at 1.5 × the limit. A grade
    // of 3 against a limit of 2 gives t = 1.5, hence red.
    return mix(kBeyondColour, kSteepColour, std::min(1.0, (t - 1.0) * 2.0));
}

gli::Geometry colouredChordGeometry(const std::vector<ColouredChord>& chords)
{
    gli::Geometry g;
    for (const ColouredChord& c : chords) {
        const double dx = c.b.x - c.a.x, dy = c.b.y - c.a.y;
        const double length = std::hypot(dx, dy);
        // Zero-length chords have no direction and are skipped.
        if (length <= 0.0)
            continue;
        // The unit perpendicular in plan, scaled to half the width, so the quad is 2 × halfWidth
        // across.
        const double px = -dy / length * c.halfWidth, py = dx / length * c.halfWidth;
        const Rgba colour{c.colour[0] / 255.0f, c.colour[1] / 255.0f, c.colour[2] / 255.0f};
        addQuad(g, {c.a.x + px, c.a.y + py, c.a.z + kLift}, {c.b.x + px, c.b.y + py, c.b.z + kLift},
                {c.b.x - px, c.b.y - py, c.b.z + kLift}, {c.a.x - px, c.a.y - py, c.a.z + kLift}, colour);
    }
    return g;
}
