#pragma once

#include <vector>

#include "ride/ride_piece.h"

class CTrackObj;
struct LayoutTables;

// One way through one track item: the centre line from the end the ride
// comes in by to the end it leaves by, as a chain of pieces. A route that
// leaves by no end (exitEnd -1) stops at a buffer stop or a dead end inside
// the item.
struct ItemRoute {
    int item = 0;
    int entryEnd = -1;
    int exitEnd = -1;
    std::vector<RidePiece> pieces;

    double length() const;
    // The pose at a distance from the entry (clamped to the route).
    RidePose at(double distance) const;
    // The same way travelled from its exit to its entry.
    ItemRoute reversed() const;
    // Heading change from entry to exit in degrees (positive: to the right).
    double turn() const;
    // The sum of the arcs' sweeps without sign: 0 for the straight way
    // through a turnout.
    double curvature() const;
};

// Every way through an item in one direction each (the network adds the
// reverse): from the first end to the second for plain track, easements,
// Cornu and Bezier chains; every way along the pieces between two ends, or
// from an end to a buffer stop, for turnouts and sectional track. Turntables
// and items without geometry give none.
std::vector<ItemRoute> itemRoutes(const CTrackObj& item, const LayoutTables& tables);

// Pins the chain's ends to the given points and every joint inside the chain
// to the end of the piece before it, so that no gap is left.
void pinChain(std::vector<RidePiece>& pieces, const Point3& start, const Point3& end);
