#pragma once

#include <string>

// The shaders that draw the scene's vertices (scene_vertex.h): triangles as
// they are, line quads widened on the screen to the line's width in pixels
// and smoothed at their sides by their distance from the centre line.
// Made on the current context at the first use; lives with that context.
class SceneProgram {
public:
    // The picking program draws the pick numbers of the vertices into an
    // unsigned integer target in place of their colours.
    explicit SceneProgram(bool picking = false) : picking(picking) {}
    SceneProgram(const SceneProgram&) = delete;
    SceneProgram& operator=(const SceneProgram&) = delete;

    // Compiles and links on the current context if not done yet; false when
    // that failed (the log says why).
    bool ready();
    const std::string& log() const { return message; }
    // Uses the program with the matrices (column-major), the viewport's
    // size in pixels and the width of lines in pixels.
    void use(const float modelView[16], const float projection[16], int width, int height,
             float lineWidth = 1.0f);
    // Points the vertex attributes of the bound vertex array at the bound
    // array buffer of scene vertices.
    static void describeVertices();
    // Points the pick numbers at the bound array buffer of numbers.
    static void describePicks();

private:
    bool picking;
    unsigned program = 0;
    bool failed = false;
    std::string message;
    int modelViewAt = -1, projectionAt = -1, viewportAt = -1, halfWidthAt = -1;
};
