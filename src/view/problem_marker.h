#pragma once

#include "base/point3.h"

// The colour of the problem marker, magenta, which nothing else in the view
// uses.
constexpr unsigned char kProblemMarkerRgb[3] = {255, 0, 255};

// Marks a place in the 3D view: a flat ring around it and a pin standing up
// from it with a ball on top, in magenta, drawn over everything else so that
// track and structures never hide it. Leaves lighting, depth and face culling
// as it found them.
void drawProblemMarker(const Point3& place);
