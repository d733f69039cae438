/*
 * Replays recorded geometry through glBegin and glEnd with a colour for every vertex, turning face
 * culling off around two-sided runs only.
 */
#include "view/immediate_draw.h"

#include <GL/gl.h>

#include "mesh/detail.h"

namespace {

void drawRun(const gli::Geometry& geometry, const gli::Run& run)
{
    glBegin(run.kind == gli::Kind::Lines ? GL_LINES : GL_TRIANGLES);
    for (int i = run.first; i < run.first + run.count; ++i) {
        const gli::Vertex& v = geometry.vertices[static_cast<std::size_t>(i)];
        glColor4f(v.r, v.g, v.b, v.a);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

} // namespace

void drawGeometryImmediate(const gli::Geometry& geometry)
{
    for (const gli::Run& run : geometry.runs) {
        if (run.kind != gli::Kind::TwoSided) {
            drawRun(geometry, run);
            continue;
        }
        // The culling state is saved and restored, so the caller's setting survives a two-sided
        // run.
        const bool culling = glIsEnabled(GL_CULL_FACE);
        glDisable(GL_CULL_FACE);
        drawRun(geometry, run);
        if (culling)
            glEnable(GL_CULL_FACE);
    }
}

double currentPixelsPerUnitAtOne()
{
    GLint viewport[4];
    double projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // projection[5] is the vertical scale of the column-major projection, and viewport[3] is the
    // height in pixels.
    return gli::pixelsPerUnitAtOne(viewport[3], projection[5]);
}
