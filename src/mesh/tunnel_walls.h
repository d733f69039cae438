#pragma once

#include "mesh/outline_vertex.h"
#include "mesh/zpaths.h"

class OutlineMesh;

// The tunnel wall edges of a set, two points (x, y, z, w) each: every edge of
// every path whose two ends are roof vertices (dz < 0), in path order.
std::vector<std::vector<double>> wallEdgesOf(const ZPaths& set, const OutlineVertices& vertices);

// Records in the mesh's wallEdges the walls the tunnel drawing would record:
// the edges of the footprint left after its own and its linked items'
// clearances are cut away. A footprint Clipper cannot take gets no walls.
void recordTunnelWalls(OutlineMesh& mesh, OutlineVertices& vertices);
