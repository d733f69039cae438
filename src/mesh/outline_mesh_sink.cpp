/*
 * Sends the embankment and tunnel faces of an outline to a MeshSink instead of VRML text. Tunnel
 * walls are recorded first when none are held, and each pair of wall edges becomes one four-point
 * face, H deep.
 */
#include "mesh/outline_mesh_sink.h"

#include "mesh/outline_mesh.h"
#include "mesh/tunnel_walls.h"
#include "mesh/world_materials.h"

void writeEmbankmentMesh(MeshSink& sink, const MeshMaterial& material, const ZPaths& top,
                         const ZPaths& bottom, const OutlineVertices& vertices)
{
    sink.outlineFaces(material, top, vertices, 0.01);
    sink.outlineFaces(material, bottom, vertices, 0.01);
}

void writeHiddenMesh(MeshSink& sink, OutlineMesh& mesh, OutlineVertices& vertices)
{
    if (mesh.wallEdges.empty())
        recordTunnelWalls(mesh, vertices);
    const double H = mesh.crossSection.size() > OutlineMesh::TunnelHeight
                         ? mesh.crossSection[OutlineMesh::TunnelHeight]
                         : 0;
    sink.outlineFaces(hiddenMaterial(), mesh.footprint, vertices, 0);
    // Pairs are read as in the VRML writer: an odd last entry is ignored and entries with fewer
    // than three values are skipped.
    for (std::size_t i = 0; i + 1 < mesh.wallEdges.size(); i += 2) {
        const std::vector<double>& a = mesh.wallEdges[i];
        const std::vector<double>& b = mesh.wallEdges[i + 1];
        if (a.size() < 3 || b.size() < 3)
            continue;
        sink.face(hiddenMaterial(),
                  {{a[0], a[1], a[2]}, {a[0], a[1], a[2] - H}, {b[0], b[1], b[2] - H}, {b[0], b[1], b[2]}});
    }
}
