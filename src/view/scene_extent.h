#pragma once

#include <array>

class CRavloViewerDoc;

// The box around everything the view draws of a layout, in the order of the
// document's bounds: the track ends' boxes, what track items draw beyond
// them (arcs that bulge, helices, turntables, tunnel roofs) and, when
// `structures` is set, structures, Bezier lines and drawings. All zeros for
// a layout that draws nothing.
std::array<double, 6> drawnBounds(CRavloViewerDoc& doc, bool structures);
