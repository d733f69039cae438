#pragma once

#include "mesh/immediate.h"

// Draws recorded geometry with fixed-function calls, run by run, in the
// current OpenGL state: triangles, lines, and triangles with face culling
// off for two-sided runs. For drawing that is not held in buffers
// (printing, pictures, picking, labels).
void drawGeometryImmediate(const gli::Geometry& geometry);

// Pixels a length of 1 covers at distance 1 from the eye, for the current
// OpenGL viewport and projection.
double currentPixelsPerUnitAtOne();
