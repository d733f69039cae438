#pragma once

#include "mesh/immediate.h"

// The axes at the origin, one inch long: x red, y green, z blue, each a line
// ending in a cone (0.05 long, 0.01 across at its base) closed by a darker
// cap. The letters are written beside the tips by the view.
gli::Geometry axesGeometry();
