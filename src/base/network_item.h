#pragma once

#include <vector>

#include "base/xbase.h"

// An item of the track network as the end registry and the elevation solver
// see it: the numbers of its end records and the track length between two of
// them. Every track item is one.
class NetworkItem : public CXBase {
public:
    using CXBase::CXBase;

    // The track length from end endA to end endB (end numbers).
    virtual double lengthBetween(int endA, int endB) { return 0.001; }

    std::vector<int> ends;
};
