#pragma once

#include <array>
#include <deque>

struct GLUtesselator;
namespace gli {
class Recorder;
}

// One GLU polygon tessellator with the odd winding rule, recording separate
// triangles into a recorder. Every vertex handed in is copied, and the
// vertices the tessellator makes where edges cross are allocated here too;
// all of them are freed after the tessellator object has been deleted.
// Errors are written to the standard error stream as "GL error: %s\n".
class PolygonTessellator {
public:
    explicit PolygonTessellator(gli::Recorder& recorder);
    ~PolygonTessellator();
    PolygonTessellator(const PolygonTessellator&) = delete;
    PolygonTessellator& operator=(const PolygonTessellator&) = delete;

    // Begins a polygon of one contour with the given normal.
    void beginPolygon(double nx, double ny, double nz);
    void addVertex(double x, double y, double z);
    // Ends the contour and begins another of the same polygon: a contour
    // within another is a hole in it.
    void nextContour();
    // Ends the contour and the polygon; the triangles are recorded.
    void endPolygon();

    // Keeps a new vertex alive until the tessellator is gone.
    double* keepVertex(double x, double y, double z);
    gli::Recorder& recorder() { return recorder_; }

private:
    gli::Recorder& recorder_;
    GLUtesselator* tess_ = nullptr;
    std::deque<std::array<double, 3>> vertices_;
};
