#pragma once

// Small layouts for the ride, loaded through the document as opening a file
// does, and a helper that runs a ride in small steps until the track ends.

#include <cmath>
#include <string>
#include <vector>

#include "../support/temp_layout.h"
#include "doc/document.h"
#include "ride/ride_network.h"
#include "ride/ride_route.h"
#include "track/track_obj.h"

struct RideLayout {
    explicit RideLayout(const std::string& records)
        : file("LAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n" + records)
    {
        opened = doc.onOpenDocument(file.path());
    }

    TempLayout file;
    CRavloViewerDoc doc{""};
    bool opened = false;
};

// What a ride saw, step by step.
struct RideLog {
    std::vector<int> items;      // the items passed, each once in a row
    std::vector<RidePose> poses; // blended poses
    std::vector<RidePose> exact; // poses of the piece under the place
    double travelled = 0.0;
};

// Runs the ride by `step` until it moves less than asked (the track ends) or
// `limit` is reached.
inline RideLog runRide(RideRoute& ride, double step, double limit = 10000.0)
{
    RideLog log;
    auto note = [&] {
        if (log.items.empty() || log.items.back() != ride.currentItem())
            log.items.push_back(ride.currentItem());
        log.poses.push_back(ride.pose());
        log.exact.push_back(ride.exactPose());
    };
    note();
    while (std::fabs(log.travelled) < limit) {
        const double moved = ride.advance(step);
        log.travelled += moved;
        note();
        if (std::fabs(moved) < std::fabs(step) * 0.999)
            break;
    }
    return log;
}

inline double distance3(const Point3& a, const Point3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}
