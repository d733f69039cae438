#pragma once

// What the items' drawing hands over: plain triangles and lines with their
// colours, in layout coordinates, in drawing order, ready to be drawn in a
// few calls from GPU buffers. The items record it through a gli::Recorder
// (mesh/recorder.h).

#include <vector>

namespace gli {

// One recorded vertex: position and RGBA colour.
struct Vertex {
    float x, y, z;
    float r, g, b, a;
};

// What a run of recorded vertices is drawn as.
enum class Kind { Triangles, Lines, TwoSided /* triangles with face culling off */ };

// Consecutive vertices of one kind, in drawing order.
struct Run {
    Kind kind;
    int first;
    int count;
};

// Geometry recorded by the drawing code, in drawing order: a new run starts
// wherever the kind changes, so that drawing the runs in order gives the
// picture the calls gave.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
    void add(Kind kind, const Vertex& v);
    bool empty() const { return vertices.empty(); }
    void clear();
};

} // namespace gli
