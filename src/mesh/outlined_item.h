#pragma once

#include "mesh/outline_mesh.h"

// An item that owns a track outline. Items whose tunnels meet are linked
// through their outlines, so each cuts the other's tunnel walls.
struct OutlinedItem {
    OutlineMesh outline;
};
