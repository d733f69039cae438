#pragma once

#include "mesh/zpaths.h"

namespace gli {
class Recorder;
}

// The filled outline of a drawing primitive: one polygon set whose points hold
// (x, y, z) in thousandths of an inch (Z is a height here, not a vertex
// index).
struct Band {
    ZPaths paths;
};

// Appends the point (truncated to thousandths) to the band's first path,
// creating that path when the band is empty.
void addBandPoint(Band& band, double x, double y, double z);

// Records the band's polygons, top and bottom side, in the colour given as
// three bytes.
void drawBand(gli::Recorder& recorder, const Band& band, int red, int green, int blue);
