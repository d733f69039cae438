/*
 * Takes the mesh's wall outline, or none when Clipper throws, and keeps each path edge, the
 * closing one included, whose two ends both have records with negative dz, as two four-value
 * points.
 */
#include "mesh/tunnel_walls.h"

#include <polyclipping/clipper.hpp>

#include "mesh/mesh_drawing.h"
#include "mesh/outline_mesh.h"

std::vector<std::vector<double>> wallEdgesOf(const ZPaths& set, const OutlineVertices& vertices)
{
    std::vector<std::vector<double>> edges;
    for (const ZPath& path : set) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const std::optional<OutlineVertex> a = recordAt(path[i], vertices);
            const std::optional<OutlineVertex> b = recordAt(path[(i + 1) % path.size()], vertices);
            // The negated test also drops a NaN dz; an end without a record drops the edge.
            if (!a || !b || !(a->dz < 0) || !(b->dz < 0))
                continue;
            edges.push_back({a->x, a->y, a->z, a->w});
            edges.push_back({b->x, b->y, b->z, b->w});
        }
    }
    return edges;
}

void recordTunnelWalls(OutlineMesh& mesh, OutlineVertices& vertices)
{
    ZPaths walls;
    try {
        walls = mesh.wallOutline(vertices);
    } catch (const ClipperLib::clipperException&) {
        walls.clear();
    }
    mesh.wallEdges = wallEdgesOf(walls, vertices);
}
