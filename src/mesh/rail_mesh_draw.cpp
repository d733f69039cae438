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

// The arrays of the mesh being drawn; their room is kept for the next one.
RailMesh::Arrays& drawingArrays(const RailMesh& mesh)
{
    thread_local RailMesh::Arrays arrays;
    mesh.buildArrays(arrays);
    return arrays;
}

} // namespace

void RailMesh::drawArrays(int level, bool byLayer) const
{
    if (empty() || !profiled_ || level < 0 || level > 2)
        return;
    if (gli::mode() == gli::Mode::Record) {
        recordLevel(drawingArrays(*this), level, byLayer);
        return;
    }
    if (gli::mode() != gli::Mode::Draw)
        return;
    const Arrays& a = drawingArrays(*this);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (level <= 1)
        drawTriangles(a.railVertices, a.railNormals, a.railColours, a.railIndices[level]);
    drawTriangles(a.embankmentVertices, a.embankmentNormals,
                  byLayer ? a.embankmentLayerColours : a.embankmentColours, a.embankmentIndices[level]);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// While a recording asks for every level, each goes to its own target in
// place of the level asked for.
void RailMesh::recordLevel(const Arrays& a, int level, bool byLayer) const
{
    gli::GeometryRecording* recording = gli::recording();
    const auto record = [&](int l) {
        if (l <= 1)
            gli::triangles(a.railVertices, a.railColours, a.railIndices[l]);
        gli::triangles(a.embankmentVertices, byLayer ? a.embankmentLayerColours : a.embankmentColours,
                       a.embankmentIndices[l]);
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
    if (empty())
        return;
    const Arrays& a = drawingArrays(*this);
    if (a.helixFrameIndices.empty())
        return;
    gli::color(0.7, 0.7, 0.9, 1.0);
    if (gli::mode() == gli::Mode::Record) {
        // The tube is one colour; the colour array only carries it.
        std::vector<double> tube(a.helixFrameVertices.size());
        for (std::size_t i = 0; i + 2 < tube.size(); i += 3) {
            tube[i] = 0.7;
            tube[i + 1] = 0.7;
            tube[i + 2] = 0.9;
        }
        gli::triangles(a.helixFrameVertices, tube, a.helixFrameIndices);
        return;
    }
    if (gli::mode() != gli::Mode::Draw)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_DOUBLE, 0, a.helixFrameVertices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(a.helixFrameIndices.size()), GL_UNSIGNED_INT,
                   a.helixFrameIndices.data());
    glDisableClientState(GL_VERTEX_ARRAY);
}
