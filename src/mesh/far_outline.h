#pragma once

#include "mesh/outline_vertex.h"
#include "mesh/zpaths.h"

// One outline for many track feet seen from far away: the feet united, the
// gaps narrower than `gap` between and within them closed (the wedge where
// a curve meets a straight at an angle, two feet that do not quite touch),
// and the result simplified to `tolerance`. It strays from the feet by at
// most gap / 2 + tolerance, outwards only where it closes a gap.
//
// The outline's points are new records appended to `into`, each at its own
// plan position with the height and slope of the nearest foot point (records
// in `from`); foot points without a record are passed over. Points Clipper
// cannot take (beyond its range) leave the result empty.
ZPaths farOutline(const ZPaths& feet, const OutlineVertices& from, double gap, double tolerance,
                  OutlineVertices& into);
