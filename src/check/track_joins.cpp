/*
 * Reads the plan's end-point records to find the item on the far side of each end of each track
 * item. Shared ends become joins; ends with nothing beyond become open ends, which carry the
 * record's position and angle. itemAcross is the common test for both. It counts an item as across
 * only when the plan can find it, so a record naming an item outside the plan leaves that end
 * open.
 */
#include "check/track_joins.h"

#include "base/layout_tables.h"
#include "check/plan_track.h"
#include "track/track_obj.h"

int itemAcross(const PlanTrack& track, int end, int item)
{
    const auto& records = track.tables().endPoints;
    // An end number outside the record table has no item across.
    if (end < 0 || static_cast<std::size_t>(end) >= records.size())
        return 0;
    const EndPoint& r = records[static_cast<std::size_t>(end)];
    int across = 0;
    if (r.owner == item)
        across = r.other;
    else if (r.other == item)
        across = r.owner;
    // Zero stands for none, both for an empty side of the record and for an item the plan cannot
    // find.
    return across != 0 && track.find(across) ? across : 0;
}

std::vector<TrackJoin> trackJoins(const PlanTrack& track)
{
    std::vector<TrackJoin> joins;
    for (const TrackItemInfo& info : track.items())
        for (int e : info.item->ends) {
            const int across = itemAcross(track, e, info.number);
            // Each shared end is taken from the side of the item that owns it.
            if (across && track.tables().endPoints[static_cast<std::size_t>(e)].owner == info.number)
                joins.push_back({e, &info, track.find(across)});
        }
    return joins;
}

std::vector<OpenEnd> openEnds(const PlanTrack& track)
{
    std::vector<OpenEnd> ends;
    for (const TrackItemInfo& info : track.items())
        for (int e : info.item->ends) {
            // A bad end number is skipped rather than listed as open, since it has no record to
            // take a position or angle from.
            if (e < 0 || static_cast<std::size_t>(e) >= track.tables().endPoints.size() ||
                itemAcross(track, e, info.number))
                continue;
            const EndPoint& r = track.tables().endPoints[static_cast<std::size_t>(e)];
            ends.push_back({e, info.number, r.position, r.angle});
        }
    return ends;
}
