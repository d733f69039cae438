#include <GL/gl.h>

#include <polyclipping/clipper.hpp>

#include "mesh/gl_messages.h"
#include "mesh/mesh_drawing.h"
#include "mesh/outline_mesh.h"
#include "mesh/outlined_item.h"
#include "mesh/immediate.h"

namespace {

void setTunnelColour()
{
    gli::color(0.7, 0.7, 0.9, 1.0);
}

void setBodyColour(const double (&layerColour)[3], bool byLayer)
{
    if (byLayer)
        gli::color(layerColour);
    else
        gli::color(0.578, 0.551, 0.52, 1.0);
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
void drawTunnelWalls(OutlineMesh& mesh, OutlineVertices& vertices)
{
    ZPaths walls;
    try {
        walls = mesh.wallOutline(vertices);
    } catch (const ClipperLib::clipperException&) {
        walls.clear();
    }
    drawWalls(walls, vertices, mesh);
}

} // namespace

void OutlineMesh::buildLists(OutlineVertices& vertices, int colour)
{
    layerColour[0] = ((colour >> 16) & 255) / 255.0;
    layerColour[1] = ((colour >> 8) & 255) / 255.0;
    layerColour[2] = (colour & 255) / 255.0;
    listVertices = &vertices;
    listsCurrent = false;
}

void OutlineMesh::compileLists()
{
    if (listsCurrent || !listVertices || gli::mode() != gli::Mode::Draw)
        return;
    if (!prepareDisplayList(tunnelList))
        return;
    OutlineVertices& vertices = *listVertices;
    glNewList(tunnelList, GL_COMPILE);
    tessellate(footprint, vertices);
    drawTunnelWalls(*this, vertices);
    glEndList();

    if (!prepareDisplayList(bodyList))
        return;
    glNewList(bodyList, GL_COMPILE);
    tessellate(embankmentTop, vertices);
    tessellate(embankmentBottom, vertices);
    glEndList();
    listsCurrent = true;
}

void OutlineMesh::drawBody(bool byLayer)
{
    compileLists();
    setBodyColour(layerColour, byLayer);
    if (bodyList != 0)
        gli::callList(bodyList);
}

void OutlineMesh::drawTunnel()
{
    compileLists();
    setTunnelColour();
    if (tunnelList != 0)
        gli::callList(tunnelList);
}

void OutlineMesh::drawBodyDirect(OutlineVertices& vertices, bool byLayer) const
{
    setBodyColour(layerColour, byLayer);
    tessellate(embankmentTop, vertices);
    tessellate(embankmentBottom, vertices);
}

void OutlineMesh::drawTunnelDirect(OutlineVertices& vertices)
{
    setTunnelColour();
    tessellate(footprint, vertices);
    drawTunnelWalls(*this, vertices);
}
