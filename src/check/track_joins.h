#pragma once

#include <vector>

#include "base/point3.h"

class PlanTrack;
struct TrackItemInfo;

// Where two track items of the plan meet: the shared end and the item on
// each side.
struct TrackJoin {
    int end = -1;
    const TrackItemInfo* from = nullptr;
    const TrackItemInfo* to = nullptr;
};

// An end of a track item that no other item of the plan is joined to.
struct OpenEnd {
    int end = -1;
    int item = 0;
    Point3 position;
    // The direction the end faces, out of the item, in degrees clockwise
    // from north.
    double angle = 0.0;
};

// Every shared end once.
std::vector<TrackJoin> trackJoins(const PlanTrack& track);
std::vector<OpenEnd> openEnds(const PlanTrack& track);

// The item on the other side of an end record from `item`, 0 for none.
int itemAcross(const PlanTrack& track, int end, int item);
