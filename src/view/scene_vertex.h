#pragma once

#include <cstdint>
#include <vector>

#include "mesh/immediate.h"

// A vertex as the scene's shaders take it. Every primitive reaches the GPU
// as triangles, so that a whole section draws in one call:
// - a triangle keeps its corners (`a`), and a triangle drawn from both sides
//   comes twice, once with each winding, so that face culling keeps one;
// - a line segment becomes a quad of two triangles whose six corners all
//   hold both ends (`a`, `b`); `end` picks the end a corner sits on and
//   `side` the side of the line it is pushed to, by a width in pixels, in
//   the vertex shader. The quads are wound so that culling keeps them.
struct SceneVertex {
    float ax, ay, az;
    float bx, by, bz;
    std::uint8_t r, g, b, a;
    std::int8_t end, side, line, spare;
};
static_assert(sizeof(SceneVertex) == 32);

// Vertices a run of `count` recorded vertices of the kind becomes.
int sceneVertexCount(gli::Kind kind, int count);

// Appends the run's vertices, expanded as above.
void appendSceneVertices(std::vector<SceneVertex>& out, gli::Kind kind, const gli::Vertex* first,
                         const gli::Vertex* last);
