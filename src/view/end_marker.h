#pragma once

#include "base/end_point.h"
#include "base/point3.h"
#include "mesh/immediate.h"

class CGL3DText;
namespace gli {
class Recorder;
}

// Records the marker of one track end: a blue circle at a joint; the
// embankment face, rail ends and a buffer stop at a free end; rail ends only
// at a turntable's joined ends; and, with labels on and the eye within 100
// inches, the end's height (red when given in the file, green when computed)
// as a grade label.
void drawEndMarker(gli::Recorder& recorder, const EndPoint& r, bool labelsOn, const CGL3DText& text,
                   const Point3& eye, bool centimetres);

// Whether the end gets a height label (ignoring the eye distance): a computed
// end between two items whose first neighbour is less than 1 inch away has none.
bool endHasLabel(const EndPoint& r);

// The label text: the height in inches or centimetres with one decimal.
std::string heightLabel(double z, bool centimetres);

// The blue circle of a joint in a form of detail (0 the finest), centred on
// the origin, as drawEndMarker records it around the end.
gli::Geometry jointCircleShape(int form);
