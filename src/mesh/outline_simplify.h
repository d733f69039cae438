#pragma once

#include <vector>

#include "mesh/outline_vertex.h"

// A closed outline with fewer points: every point left out lies within
// `tolerance` (plan distance) of the simplified outline (Douglas-Peucker on
// the two chains between the outline's two points farthest apart). The
// points kept are the outline's own, in order, with their heights. An
// outline that would keep fewer than three points is returned whole.
std::vector<OutlineVertex> simplifyOutline(const std::vector<OutlineVertex>& outline, double tolerance);
