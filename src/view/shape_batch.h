#pragma once

#include <cstddef>
#include <vector>

#include "mesh/immediate.h"
#include "view/scene_program.h"
#include "view/scene_vertex.h"

// Shapes drawn many times in one frame (the glyphs of labels, the circles at
// joints): each shape's vertices are held once in a GPU buffer, and every
// frame draws each shape once for all the places it is shown at (instanced),
// placed and coloured by its instances. Needs the context current for
// upload and draw.
class ShapeBatch {
public:
    ShapeBatch() = default;
    ShapeBatch(const ShapeBatch&) = delete;
    ShapeBatch& operator=(const ShapeBatch&) = delete;

    // Adds a shape (in its own coordinates; its colours are not used) before
    // upload; returns its number.
    int addShape(const gli::Geometry& shape);
    int shapes() const { return static_cast<int>(ranges.size()); }
    // Puts the shapes into a GPU buffer.
    void upload();
    bool uploaded() const { return vertexArray != 0; }
    // Hands the buffers over to be deleted and forgets the shapes.
    void release(std::vector<unsigned>& buffers, std::vector<unsigned>& arrays);

    // The instances of this frame.
    void clearInstances();
    void addInstance(int shape, const ShapeInstance& instance)
    {
        instances[static_cast<std::size_t>(shape)].push_back(instance);
        ++instanceCount;
    }
    int frameInstances() const { return instanceCount; }
    // Draws every shape at its instances: the triangles with `triangles`, the
    // lines with `lines`, both in use with the frame's matrices. Lines meet
    // faces they lie on at equal depth and are blended when `blendLines`.
    void draw(unsigned triangles, unsigned lines, bool blendLines);

private:
    // A shape's triangles and lines: where their indices start and how many.
    struct Range {
        int triangles = 0, trianglesFirst = 0;
        int lines = 0, linesFirst = 0;
    };

    std::vector<gli::Geometry> pending; // the shapes until upload
    std::vector<Range> ranges;
    std::vector<std::vector<ShapeInstance>> instances; // per shape
    int instanceCount = 0;
    std::vector<ShapeInstance> frame; // the instances of all shapes in a row
    unsigned buffer = 0, indexBuffer = 0, vertexArray = 0, instanceBuffer = 0;
};

// The instance that places a shape by the column-major matrix `m` (as a
// recorder holds it) in the colour given (0 to 1 per channel).
ShapeInstance shapeInstance(const double (&m)[16], const float (&colour)[4]);
