/*
 * Builds the magenta problem marker as immediate geometry: a flat annulus of triangle strips at
 * the place, two crossed upright quads as a pin, and a sphere of latitude bands on the pin's top.
 * Each part takes the one colour derived from kProblemMarkerRgb. problemMarkerGeometry adds them
 * to a single Geometry in the order ring, pin, ball, with the ball centred kPinHeight above the
 * place.
 */
#include "view/problem_marker.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "view/stream_geometry.h"

namespace {

// Sizes in inches: seen from the camera's fly-to distance the ring spans a
// good part of the picture.
constexpr double kRingInner = 1.2;
constexpr double kRingOuter = 1.8;
constexpr double kPinHeight = 4.0;
constexpr double kBallRadius = 0.5;
constexpr int kSegments = 48;

// The 0-255 bytes are scaled to 0-1; alpha is left to Rgba's default.
constexpr Rgba kMagenta{kProblemMarkerRgb[0] / 255.0f, kProblemMarkerRgb[1] / 255.0f,
                        kProblemMarkerRgb[2] / 255.0f};

void addRing(gli::Geometry& g, const Point3& c)
{
    std::vector<gli::Vertex> strip;
    // i runs up to kSegments inclusive, so the last pair repeats the first angle and closes the
    // ring.
    for (int i = 0; i <= kSegments; ++i) {
        // Each step adds an outer vertex and then an inner one, giving a strip of 2 * (48 + 1) =
        // 98 vertices.
        const double a = 2 * M_PI * i / kSegments;
        const double x = std::cos(a), y = std::sin(a);
        strip.push_back(coloured({c.x + kRingOuter * x, c.y + kRingOuter * y, c.z}, kMagenta));
        strip.push_back(coloured({c.x + kRingInner * x, c.y + kRingInner * y, c.z}, kMagenta));
    }
    addStrip(g, strip);
}

// The pin as two crossed upright strips, so that it shows from every side.
void addPin(gli::Geometry& g, const Point3& c)
{
    // w is the half-width, so each blade is 0.24 inches wide.
    const double w = 0.12, h = kPinHeight;
    addQuad(g, {c.x - w, c.y, c.z}, {c.x + w, c.y, c.z}, {c.x + w, c.y, c.z + h}, {c.x - w, c.y, c.z + h},
            kMagenta);
    addQuad(g, {c.x, c.y - w, c.z}, {c.x, c.y + w, c.z}, {c.x, c.y + w, c.z + h}, {c.x, c.y - w, c.z + h},
            kMagenta);
}

// A ball of latitude bands.
void addBall(gli::Geometry& g, const Point3& c)
{
    constexpr int bands = 8;
    std::vector<gli::Vertex> strip;
    for (int b = 0; b < bands; ++b) {
        // Latitude runs from -pi/2 to pi/2; band b covers one eighth of that range, from t0 to t1.
        const double t0 = M_PI * b / bands - M_PI / 2, t1 = M_PI * (b + 1) / bands - M_PI / 2;
        // Each band is a strip of its own, with 17 pairs of vertices (34 in all); the last pair
        // repeats the first angle.
        strip.clear();
        for (int i = 0; i <= 16; ++i) {
            const double a = 2 * M_PI * i / 16;
            for (double t : {t0, t1})
                strip.push_back(
                    coloured({c.x + kBallRadius * std::cos(t) * std::cos(a),
                              c.y + kBallRadius * std::cos(t) * std::sin(a), c.z + kBallRadius * std::sin(t)},
                             kMagenta));
        }
        addStrip(g, strip);
    }
}

} // namespace

gli::Geometry problemMarkerGeometry(const Point3& place)
{
    gli::Geometry g;
    addRing(g, place);
    addPin(g, place);
    addBall(g, {place.x, place.y, place.z + kPinHeight});
    return g;
}
