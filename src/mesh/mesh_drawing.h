#pragma once

#include <optional>

#include "mesh/outline_vertex.h"
#include "mesh/zpaths.h"

class OutlineMesh;
namespace gli {
class Recorder;
}

// Which way the filled faces of an outline face: both ways, or only the one
// an eye above the outline sees.
enum class Faces { Both, Up };

// Fills every path of an outline set through the GLU tessellator, once facing
// up and once facing down (or only up). Points whose record has |dz| below
// 0.01 are left out (an embankment no deeper than the rail foot draws
// nothing). A tolerance above 0 fills each path simplified to it
// (outline_simplify.h).
void tessellate(gli::Recorder& recorder, const ZPaths& set, const OutlineVertices& vertices,
                double tolerance = 0, Faces faces = Faces::Both);

// Fills the paths of an outline set together, facing up: a path inside
// another is a hole in it. Points are taken as tessellate takes them.
void tessellateTogether(gli::Recorder& recorder, const ZPaths& set, const OutlineVertices& vertices);

// Draws a tunnel wall, both faces, from every edge of the set whose two ends
// are roof vertices (dz < 0) down by the mesh's tunnel height, and records
// those edges, two points each, in the mesh's wallEdges (emptied first).
void drawWalls(gli::Recorder& recorder, const ZPaths& set, const OutlineVertices& vertices,
               OutlineMesh& mesh);
// The same walls, `height` deep, from each path simplified to the tolerance
// (outline_simplify.h), for the coarser forms of a tunnel; records no edges.
void drawSimplifiedWalls(gli::Recorder& recorder, const ZPaths& set, const OutlineVertices& vertices,
                         double height, double tolerance);

// The record a polygon point refers to, or none for an index outside the
// table.
inline std::optional<OutlineVertex> recordAt(const ZPoint& p, const OutlineVertices& vertices)
{
    if (p.Z < 0 || static_cast<std::size_t>(p.Z) >= vertices.size())
        return std::nullopt;
    return vertices[static_cast<std::size_t>(p.Z)];
}
