#include <polyclipping/clipper.hpp>

#include "mesh/mesh_drawing.h"
#include "mesh/outline_mesh.h"
#include "mesh/outlined_item.h"
#include "mesh/recorder.h"

namespace {

void setTunnelColour(gli::Recorder& recorder)
{
    recorder.color(0.7, 0.7, 0.9, 1.0);
}

void setBodyColour(gli::Recorder& recorder, const double (&layerColour)[3], bool byLayer)
{
    if (byLayer)
        recorder.color(layerColour);
    else
        recorder.color(0.578, 0.551, 0.52, 1.0);
}

} // namespace

ZPaths OutlineMesh::wallOutline(OutlineVertices& vertices) const
{
    ZPaths walls = subtractPaths(footprint, clearance, vertices);
    for (const OutlinedItem* linked : linkedItems)
        if (linked)
            walls = subtractCrossingClearance(walls, linked->outline.clearance, vertices);
    return walls;
}

namespace {

// The walls of the tunnel; a tunnel whose outline Clipper cannot take (a
// coordinate out of its range) gets no walls rather than stopping the drawing.
void drawTunnelWalls(gli::Recorder& recorder, OutlineMesh& mesh, OutlineVertices& vertices)
{
    ZPaths walls;
    try {
        walls = mesh.wallOutline(vertices);
    } catch (const ClipperLib::clipperException&) {
        walls.clear();
    }
    drawWalls(recorder, walls, vertices, mesh);
}

} // namespace

void OutlineMesh::setLayerColour(int colour)
{
    layerColour[0] = ((colour >> 16) & 255) / 255.0;
    layerColour[1] = ((colour >> 8) & 255) / 255.0;
    layerColour[2] = (colour & 255) / 255.0;
}

void OutlineMesh::drawBody(gli::Recorder& recorder, const OutlineVertices& vertices, bool byLayer) const
{
    setBodyColour(recorder, layerColour, byLayer);
    tessellate(recorder, embankmentTop, vertices);
    tessellate(recorder, embankmentBottom, vertices);
}

void OutlineMesh::drawTunnel(gli::Recorder& recorder, OutlineVertices& vertices)
{
    setTunnelColour(recorder);
    tessellate(recorder, footprint, vertices);
    drawTunnelWalls(recorder, *this, vertices);
}
