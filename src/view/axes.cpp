#include "view/axes.h"

#include <array>
#include <cmath>

#include "view/stream_geometry.h"

namespace {

constexpr int kSlices = 12;
constexpr double kRadius = 0.01;

// Maps a point of the axis' own frame, whose z runs along the axis from its
// tip, to layout coordinates.
using Frame = std::array<Point3, 3>; // the images of the frame's x, y and z

Point3 place(const Frame& f, const Point3& tip, double x, double y, double z)
{
    return {tip.x + f[0].x * x + f[1].x * y + f[2].x * z, tip.y + f[0].y * x + f[1].y * y + f[2].y * z,
            tip.z + f[0].z * x + f[1].z * y + f[2].z * z};
}

// A cone of the given length along the frame's z (negative: backwards),
// from the base radius down to a point, in stacks of quads.
void addCone(gli::Geometry& g, const Frame& f, const Point3& tip, double length, int stacks,
             const Rgba& colour)
{
    for (int s = 0; s < stacks; ++s) {
        const double z0 = length * s / stacks, z1 = length * (s + 1) / stacks;
        const double r0 = kRadius * (1 - static_cast<double>(s) / stacks);
        const double r1 = kRadius * (1 - static_cast<double>(s + 1) / stacks);
        for (int k = 0; k < kSlices; ++k) {
            const double a0 = 2 * M_PI * k / kSlices, a1 = 2 * M_PI * (k + 1) / kSlices;
            addQuad(g, place(f, tip, r0 * std::cos(a0), r0 * std::sin(a0), z0),
                    place(f, tip, r0 * std::cos(a1), r0 * std::sin(a1), z0),
                    place(f, tip, r1 * std::cos(a1), r1 * std::sin(a1), z1),
                    place(f, tip, r1 * std::cos(a0), r1 * std::sin(a0), z1), colour);
        }
    }
}

} // namespace

gli::Geometry axesGeometry()
{
    struct Axis {
        Point3 direction;
        Frame frame;
    };
    // Each frame turns z onto the axis.
    static const Axis axes[3] = {
        {{1, 0, 0}, {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}},
        {{0, 1, 0}, {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}},
        {{0, 0, 1}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    };
    gli::Geometry g;
    for (const Axis& a : axes) {
        const Point3& d = a.direction;
        const Rgba colour{static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)};
        g.add(gli::Kind::Lines, coloured({0, 0, 0}, colour));
        g.add(gli::Kind::Lines, coloured(d, colour));
        addCone(g, a.frame, d, 0.05, 8, colour);
        const Rgba cap{0.4f * colour.r, 0.4f * colour.g, 0.4f * colour.b};
        addCone(g, a.frame, d, -0.001, 1, cap);
    }
    return g;
}
