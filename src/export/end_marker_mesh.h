#pragma once

#include "mesh/mesh_sink.h"

struct EndPoint;

// The track-end marker of the VRML world as a mesh: at an open end off a
// turntable the embankment end face, the rail end faces and the buffer stop
// (its beam as a box); at a joined end on a turntable the rail end faces;
// nothing at any other end.
void writeEndMarkerMesh(MeshSink& sink, const EndPoint& r);
