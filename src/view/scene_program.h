#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One placement of a shape drawn many times (instanced): the rows of the
// affine matrix that takes the shape into layout coordinates, and its colour.
struct ShapeInstance {
    float rows[3][4];
    std::uint8_t r, g, b, a;
};
static_assert(sizeof(ShapeInstance) == 52);

// The shaders that draw the scene's vertices (scene_vertex.h). Triangles
// and line quads have programs of their own, so that neither pays for the
// other's work: triangles are drawn as they are, line quads are widened on
// the screen to the line's width in pixels and smoothed at their sides by
// their distance from the centre line. The picking pass draws the vertices'
// pick numbers into an unsigned integer target in place of their colours.
// Made on the current context at the first use; lives with that context.
class SceneProgram {
public:
    enum class Primitive { Triangles, Lines };
    enum class Pass { Colour, Pick };
    // Vertices drawn where they stand, or as a shape placed by instances.
    enum class Placement { Fixed, Instanced };

    SceneProgram(Primitive primitive, Pass pass, Placement placement = Placement::Fixed)
        : primitive(primitive), pass(pass), placement(placement)
    {
    }
    SceneProgram(const SceneProgram&) = delete;
    SceneProgram& operator=(const SceneProgram&) = delete;

    // Compiles and links on the current context if not done yet; false when
    // that failed (the log says why).
    bool ready();
    const std::string& log() const { return message; }
    unsigned id() const { return program; }
    // Uses the program with the product of projection and model-view
    // (column-major), the viewport's size in pixels and the width of lines
    // in pixels.
    void use(const float modelViewProjection[16], int width, int height, float lineWidth = 1.0f);
    // Whether faces keep the alpha of their vertices (blended) or are
    // opaque, as use() leaves them; needs the program in use.
    void keepAlpha(bool keep);
    // Points the vertex attributes of the bound vertex array at the bound
    // array buffer of scene vertices.
    static void describeVertices();
    // Points the pick numbers at the bound array buffer of numbers.
    static void describePicks();
    // Points the instance attributes of the bound vertex array at the
    // instances (ShapeInstance) from byte `offset` of the bound array buffer,
    // one per instance.
    static void describeInstances(std::size_t offset);

private:
    Primitive primitive;
    Pass pass;
    Placement placement;
    unsigned program = 0;
    bool failed = false;
    std::string message;
    int matrixAt = -1, viewportAt = -1, halfWidthAt = -1, keepAlphaAt = -1;
};
