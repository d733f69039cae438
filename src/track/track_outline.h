#pragma once

#include <exception>

#include "mesh/outline_mesh.h"
#include "mesh/outline_vertex.h"

class CTrackObj;
class TurnOutItem;

// Rounds the segment's clearance off with discs at its start and end and
// then hands its four polygon sets over to the item, replacing the item's
// (the segment keeps none, so a large layout holds them once). When
// the polygon clipper refuses the coordinates (a point too far out) the item
// keeps its sets as they were and a load message names the item.
void adoptSegmentOutline(CTrackObj& item, TurnOutItem& segment, OutlineVertices& vertices);

// The outline holding a single-piece item's embankment: the item's once it
// has taken the piece's sets over, else the piece's own.
const OutlineMesh& embankmentOutline(const CTrackObj& item, const TurnOutItem& segment);

// The load message for an outline the clipper refused.
void reportOutlineFailure(CTrackObj& item, const std::exception& error);
