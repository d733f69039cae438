#pragma once

#include <vector>

#include "base/point3.h"

// A pair of points of two chords seen from above: the plan distance between
// them and where they lie on each chord (0 at the first point, 1 at the
// second).
struct PlanNearest {
    double distance = 0.0;
    double s = 0.0;
    double t = 0.0;
};

// The places where two chords face each other across the plan: the point
// where they cross, and every end of one chord with the foot of its
// perpendicular on the other, where that foot falls on the chord. Heights
// compared at these places belong to one spot of the plan, not to points
// shifted along the track.
std::vector<PlanNearest> facingPoints(const Point3& a0, const Point3& a1, const Point3& b0, const Point3& b1);

Point3 lerp3(const Point3& a, const Point3& b, double t);
double planDistance2(const Point3& a, const Point3& b);
