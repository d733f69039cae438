/*
 * Writes the rail, embankment and helix-frame arrays of a rail mesh, either as VRML Shapes or into
 * a mesh sink. It also picks a detail level from an eye distance.
 */
#include "track/rail_output.h"

#include <iomanip>

#include "mesh/mesh_sink.h"
#include "mesh/rail_mesh.h"
#include "mesh/world_materials.h"

int detailLevel(double distance)
{
    // Testing !(distance < 600) also sends NaN to level 3. Worked: 450 / 200 = 2.25 gives level 2.
    if (!(distance < 600.0))
        return 3;
    if (distance < 0.0)
        return 0;
    return static_cast<int>(distance / 200.0);
}

std::ostream& writeShape(std::ostream& out, const std::string& appearance,
                         const std::vector<double>& vertices, const std::vector<int>& indices)
{
    out << std::fixed << std::setprecision(4);
    out << "  Shape {\n   appearance USE " << appearance
        << "\n   geometry IndexedFaceSet{\n    coord Coordinate {\n     point [\n   ";
    int counter = 0;
    // Four triples go on each line. A trailing partial triple of vertices or indices is not
    // written.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        if (++counter > 4) {
            out << "\n   ";
            counter = 1;
        }
        out << "   " << std::setw(9) << vertices[i] << " " << std::setw(9) << vertices[i + 2] << " "
            << std::setw(9) << -vertices[i + 1];
    }
    out << "\n";
    out << "     ]\n    }\n    coordIndex [\n    ";
    counter = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (++counter > 4) {
            out << "\n    ";
            counter = 1;
        }
        // Each triangle ends with -1, which closes its face in coordIndex.
        out << " " << std::setw(4) << indices[i] << " " << std::setw(4) << indices[i + 1] << " "
            << std::setw(4) << indices[i + 2] << "   -1";
    }
    out << "\n";
    out << "    ]\n   }\n  }\n";
    return out;
}

std::ostream& writeVrmlShapes(std::ostream& out, const RailMesh& mesh, int level)
{
    // Only levels 0 to 2 are written; any other level writes nothing.
    if (level < 0 || level > 2)
        return out;
    const RailMesh::Arrays a = mesh.arrays();
    writeShape(out, "RAIL", a.railVertices, a.railIndices[level]);
    return writeShape(out, "TRACK_EMBANKMENT", a.embankmentVertices, a.embankmentIndices[level]);
}

std::ostream& writeHelixFrame(std::ostream& out, const RailMesh& mesh)
{
    const RailMesh::Arrays a = mesh.arrays();
    return writeShape(out, "HIDDEN", a.helixFrameVertices, a.helixFrameIndices);
}

void writeRailMesh(MeshSink& sink, const RailMesh& mesh, const MeshMaterial& bank)
{
    const RailMesh::Arrays a = mesh.arrays();
    // Sinks always get the level-0 indices.
    sink.triangles(railMaterial(), a.railVertices, a.railNormals, a.railIndices[0]);
    sink.triangles(bank, a.embankmentVertices, a.embankmentNormals, a.embankmentIndices[0]);
}

void writeHelixFrameMesh(MeshSink& sink, const RailMesh& mesh)
{
    const RailMesh::Arrays a = mesh.arrays();
    sink.facets(hiddenMaterial(), a.helixFrameVertices, a.helixFrameIndices);
}
