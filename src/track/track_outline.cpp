/*
 * Moves a single piece's outline polygons onto its owning item, picks the outline that holds an
 * embankment, and turns clipper failures into load messages naming the item. adoptSegmentOutline
 * needs the piece's outline already built; after it succeeds, embankmentOutline returns the item's
 * sets.
 */
#include "track/track_outline.h"

#include <utility>

#include "base/layout_tables.h"
#include "track/track_obj.h"
#include "track/turn_out_item.h"

void reportOutlineFailure(CTrackObj& item, const std::exception& error)
{
    item.tables->addMessageText("Item " + std::to_string(item.number) + ": track outline not built (" +
                                error.what() + ")");
}

void adoptSegmentOutline(CTrackObj& item, TurnOutItem& segment, OutlineVertices& vertices)
{
    OutlineMesh& from = segment.outline;
    try {
        // The discs are united into a copy, so a throw leaves both the piece's and the item's
        // clearance untouched.
        ZPaths clearance = from.clearance;
        for (const Point3& p : {segment.start, segment.end})
            clearance = OutlineMesh::unitePaths(clearance, from.endDisc(p, vertices, 16), vertices);
        from.clearance = clearance;
    } catch (const std::exception& e) {
        reportOutlineFailure(item, e);
        return;
    }
    item.outline.footprint = std::move(from.footprint);
    item.outline.clearance = std::move(from.clearance);
    item.outline.embankmentTop = std::move(from.embankmentTop);
    item.outline.embankmentBottom = std::move(from.embankmentBottom);
    // A moved-from container is valid but unspecified; clearing guarantees the piece holds
    // nothing, which is what embankmentOutline tests.
    from.footprint.clear();
    from.clearance.clear();
    from.embankmentTop.clear();
    from.embankmentBottom.clear();
}

const OutlineMesh& embankmentOutline(const CTrackObj& item, const TurnOutItem& segment)
{
    const OutlineMesh& own = segment.outline;
    // The piece counts as handed over only when both embankment sets are empty.
    return own.embankmentTop.empty() && own.embankmentBottom.empty() ? item.outline : own;
}
