#pragma once

#include <vector>

#include "base/point3.h"
#include "ride/item_route.h"

class CTrackObj;
struct CheckLimits;
struct LayoutTables;

// One way through a track item as the checks see it: its centre line laid out
// as short chords (points at rail-top height, with their distance from the
// entry along the track), its plan length and its grade from entry to exit.
struct TrackWay {
    ItemRoute route;
    std::vector<Point3> points;
    std::vector<double> along;
    double length = 0.0;
    double run = 0.0;
    // Rise over run from entry to exit (0.02 for 2 percent).
    double grade() const;
};

// A track item with its ways, whether all its ends have a known height, and
// the width and clearance its scale asks for.
struct TrackItemInfo {
    const CTrackObj* item = nullptr;
    int number = 0;
    bool heightsKnown = false;
    double width = 0.0;
    double clearance = 0.0;
    std::vector<TrackWay> ways;
    // The steepest grade of its ways, without sign.
    double steepestGrade() const;
};

// Every track item of a layout, in the order of their numbers, and how many
// ends have no known height.
class PlanTrack {
public:
    PlanTrack(const LayoutTables& tables, const CheckLimits& limits);

    const std::vector<TrackItemInfo>& items() const { return items_; }
    // The item of a number, or null.
    const TrackItemInfo* find(int number) const;
    int unknownHeightEnds() const { return unknownEnds; }
    const LayoutTables& tables() const { return tables_; }

private:
    const LayoutTables& tables_;
    std::vector<TrackItemInfo> items_;
    int unknownEnds = 0;
};

// The longest chord along a way, in inches, and the most an arc may turn
// within one chord, in degrees.
constexpr double maxChordLength = 2.0;
constexpr double maxChordTurn = 5.0;
