#pragma once

#include "base/point3.h"
#include "mesh/immediate.h"

// The colour of the problem marker, magenta, which nothing else in the view
// uses.
constexpr unsigned char kProblemMarkerRgb[3] = {255, 0, 255};

// Marks a place in the 3D view: a flat ring around it and a pin standing up
// from it with a ball on top, in magenta; the view draws it over everything
// else so that track and structures never hide it.
gli::Geometry problemMarkerGeometry(const Point3& place);
