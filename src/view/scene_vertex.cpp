/*
 * Expands recorded runs into SceneVertex arrays. Triangles are copied corner by corner, two-sided
 * triangles are repeated in reverse order, and each line segment becomes the six corners of a quad
 * that all carry both ends. Colours are packed to rounded bytes.
 */
#include "view/scene_vertex.h"

#include <algorithm>

namespace {

std::uint8_t channel(float c)
{
    // Clamped to 0..1, then rounded: 0.5 gives 127.5 + 0.5, truncated to 128.
    return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct Colour {
    std::uint8_t r, g, b, a;
};

Colour colourOf(const gli::Vertex& v)
{
    return {channel(v.r), channel(v.g), channel(v.b), channel(v.a)};
}

SceneVertex corner(const gli::Vertex& a, const gli::Vertex& b, const Colour& c, int end, int side, bool line)
{
    return {a.x,
            a.y,
            a.z,
            b.x,
            b.y,
            b.z,
            c.r,
            c.g,
            c.b,
            c.a,
            static_cast<std::int8_t>(end),
            static_cast<std::int8_t>(side),
            static_cast<std::int8_t>(line ? 1 : 0),
            0};
}

SceneVertex point(const gli::Vertex& v)
{
    // A triangle corner has both ends at the same point, end and side zero, and the line flag off.
    return corner(v, v, colourOf(v), 0, 0, false);
}

// The two triangles of a segment's quad, counter-clockwise on the screen
// whatever the segment's direction (the side is taken to the left of the
// way from a to b). Each end keeps its own colour.
void appendQuad(std::vector<SceneVertex>& out, const gli::Vertex& a, const gli::Vertex& b)
{
    // Each row is {end, side}; corners 0–2 and 3–5 are the two triangles sharing the diagonal from
    // end 0 side -1 to end 1 side +1.
    static constexpr int corners[6][2] = {{0, -1}, {1, -1}, {1, 1}, {0, -1}, {1, 1}, {0, 1}};
    const Colour colours[2] = {colourOf(a), colourOf(b)};
    for (const auto& c : corners)
        out.push_back(corner(a, b, colours[c[0]], c[0], c[1], true));
}

} // namespace

int sceneVertexCount(gli::Kind kind, int count)
{
    switch (kind) {
    case gli::Kind::Triangles:
        // A trailing partial triangle is dropped: a count of 7 gives 6, and TwoSided gives 12.
        return count - count % 3;
    case gli::Kind::TwoSided:
        return 2 * (count - count % 3);
    case gli::Kind::Lines:
        // Each pair becomes six corners, so 5 vertices give 2 segments and 12 corners.
        return 3 * (count - count % 2);
    }
    return 0;
}

void appendSceneVertices(std::vector<SceneVertex>& out, gli::Kind kind, const gli::Vertex* first,
                         const gli::Vertex* last)
{
    const auto n = static_cast<int>(last - first);
    switch (kind) {
    case gli::Kind::Triangles:
        for (int i = 0; i + 2 < n; i += 3)
            for (int k = 0; k < 3; ++k)
                out.push_back(point(first[i + k]));
        break;
    case gli::Kind::TwoSided:
        for (int i = 0; i + 2 < n; i += 3) {
            for (int k = 0; k < 3; ++k)
                out.push_back(point(first[i + k]));
            // The reverse order gives the opposite winding, so culling keeps one copy whichever
            // way the face points.
            for (int k = 2; k >= 0; --k)
                out.push_back(point(first[i + k]));
        }
        break;
    case gli::Kind::Lines:
        for (int i = 0; i + 1 < n; i += 2)
            appendQuad(out, first[i], first[i + 1]);
        break;
    }
}
