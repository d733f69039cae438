/*
 * Draws a rail mesh by rebuilding its arrays into one reused per-thread set and recording one
 * level of detail, or all three into the recorder's level targets, as well as the helix tube.
 */
#include "mesh/rail_mesh.h"
#include "mesh/recorder.h"

namespace {

// The arrays of the mesh being drawn; their room is kept for the next one.
RailMesh::Arrays& drawingArrays(const RailMesh& mesh)
{
    // The arrays are rebuilt on every call, and the returned reference holds only until the next
    // call on the same thread.
    thread_local RailMesh::Arrays arrays;
    mesh.buildArrays(arrays);
    return arrays;
}

void recordLevel(gli::Recorder& recorder, const RailMesh::Arrays& a, int level, bool byLayer)
{
    if (level <= 1)
        recorder.triangles(a.railVertices, a.railColours, a.railIndices[level]);
    recorder.triangles(a.embankmentVertices, byLayer ? a.embankmentLayerColours : a.embankmentColours,
                       a.embankmentIndices[level]);
}

} // namespace

void RailMesh::drawArrays(gli::Recorder& recorder, int level, bool byLayer) const
{
    if (empty() || !profiled_ || level < 0 || level > 2)
        return;
    const Arrays& a = drawingArrays(*this);
    if (!recorder.keepLevels()) {
        recordLevel(recorder, a, level, byLayer);
        return;
    }
    // The current target is put back afterwards, so later drawing goes where it went before.
    gli::Geometry* home = recorder.target();
    for (int l = 0; l < 3; ++l) {
        recorder.redirect(recorder.levels[static_cast<std::size_t>(l)]);
        recordLevel(recorder, a, l, byLayer);
    }
    recorder.redirect(home);
}

void RailMesh::drawHelixFrame(gli::Recorder& recorder) const
{
    if (empty())
        return;
    const Arrays& a = drawingArrays(*this);
    if (a.helixFrameIndices.empty())
        return;
    recorder.color(0.7, 0.7, 0.9, 1.0);
    // The tube is one colour; the colour array only carries it.
    std::vector<double> tube(a.helixFrameVertices.size());
    // triangles reads each colour at the same index as its position, so the colour array must be
    // as long as the vertex array.
    for (std::size_t i = 0; i + 2 < tube.size(); i += 3) {
        tube[i] = 0.7;
        tube[i + 1] = 0.7;
        tube[i + 2] = 0.9;
    }
    recorder.triangles(a.helixFrameVertices, tube, a.helixFrameIndices);
}
