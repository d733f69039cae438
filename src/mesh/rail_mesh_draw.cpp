#include <GL/gl.h>

#include "mesh/immediate.h"
#include "mesh/rail_mesh.h"

namespace {

void drawTriangles(const std::vector<double>& vertices, const std::vector<double>& normals,
                   const std::vector<double>& colours, const std::vector<int>& indices)
{
    if (indices.empty() || vertices.empty())
        return;
    glVertexPointer(3, GL_DOUBLE, 0, vertices.data());
    glNormalPointer(GL_DOUBLE, 0, normals.data());
    glColorPointer(3, GL_DOUBLE, 0, colours.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
}

} // namespace

void RailMesh::drawArrays(int level, bool byLayer) const
{
    if (railVertices.empty() || level < 0 || level > 2)
        return;
    if (gli::mode() == gli::Mode::Record) {
        recordLevel(level, byLayer);
        return;
    }
    if (gli::mode() != gli::Mode::Draw)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (level <= 1)
        drawTriangles(railVertices, railNormals, railColours, railIndices[level]);
    drawTriangles(embankmentVertices, embankmentNormals, byLayer ? embankmentLayerColours : embankmentColours,
                  embankmentIndices[level]);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// While a recording asks for every level, each goes to its own target in
// place of the level asked for.
void RailMesh::recordLevel(int level, bool byLayer) const
{
    gli::GeometryRecording* recording = gli::recording();
    const auto record = [&](int l) {
        if (l <= 1)
            gli::triangles(railVertices, railColours, railIndices[l]);
        gli::triangles(embankmentVertices, byLayer ? embankmentLayerColours : embankmentColours,
                       embankmentIndices[l]);
    };
    if (!recording || !recording->recordLevels) {
        record(level);
        return;
    }
    gli::Geometry& home = gli::target();
    for (int l = 0; l < 3; ++l) {
        recording->redirect(*recording->levels[l]);
        record(l);
    }
    recording->redirect(home);
}

void RailMesh::drawHelixFrame() const
{
    if (helixFrameIndices.empty())
        return;
    gli::color(0.7, 0.7, 0.9, 1.0);
    if (gli::mode() == gli::Mode::Record) {
        // The tube is one colour; the colour array only carries it.
        std::vector<double> tube(helixFrameVertices.size());
        for (std::size_t i = 0; i + 2 < tube.size(); i += 3) {
            tube[i] = 0.7;
            tube[i + 1] = 0.7;
            tube[i + 2] = 0.9;
        }
        gli::triangles(helixFrameVertices, tube, helixFrameIndices);
        return;
    }
    if (gli::mode() != gli::Mode::Draw)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_DOUBLE, 0, helixFrameVertices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(helixFrameIndices.size()), GL_UNSIGNED_INT,
                   helixFrameIndices.data());
    glDisableClientState(GL_VERTEX_ARRAY);
}
