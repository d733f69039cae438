#pragma once

#include "mesh/mesh_sink.h"

class OutlineMesh;

// The embankment faces of an outline (its top and bottom sets) as the
// drawing fills them: points of no depth are left out.
void writeEmbankmentMesh(MeshSink& sink, const MeshMaterial& material, const ZPaths& top,
                         const ZPaths& bottom, const OutlineVertices& vertices);

// The tunnel of an outline: its roof and its walls, which are recorded first
// when no drawing has recorded them.
void writeHiddenMesh(MeshSink& sink, OutlineMesh& mesh, OutlineVertices& vertices);
