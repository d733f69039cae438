/*
 * Turns one track item into ride routes by building ride pieces from its geometry and pinning the
 * chain so that its outer ends sit exactly on the layout's end positions. itemRoutes checks the
 * item's end numbers against the end table and then picks a builder by the item's dynamic type.
 * Single-segment items give one piece, Cornu items give a chain ordered from the first end, and
 * turnouts go to turnoutRoutes. The ItemRoute members measure and walk a route piece by piece.
 */
#include "ride/item_route.h"

#include <algorithm>
#include <cmath>

#include "base/layout_tables.h"
#include "ride/chain_order.h"
#include "ride/turnout_routes.h"
#include "track/cornu.h"
#include "track/curve.h"
#include "track/curved_track.h"
#include "track/joint.h"
#include "track/straight.h"
#include "track/straight_track.h"
#include "track/turnout.h"

double ItemRoute::length() const
{
    double sum = 0.0;
    for (const RidePiece& p : pieces)
        sum += p.length();
    return sum;
}

RidePose ItemRoute::at(double distance) const
{
    if (pieces.empty())
        return {};
    // Subtracts piece lengths until the distance falls inside one piece. The last piece takes any
    // remainder and clamps it, and a negative distance is clamped by the first piece. For example,
    // with pieces of 3 and 5, a distance of 4 gives the second piece at 1.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (distance <= pieces[i].length())
            return pieces[i].at(distance);
        distance -= pieces[i].length();
    }
    return pieces.back().at(distance);
}

ItemRoute ItemRoute::reversed() const
{
    ItemRoute r;
    r.item = item;
    // Entry and exit swap, and the pieces are taken in reverse order with each one reversed, so
    // the route runs the other way.
    r.entryEnd = exitEnd;
    r.exitEnd = entryEnd;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        r.pieces.push_back(it->reversed());
    return r;
}

double ItemRoute::turn() const
{
    if (pieces.empty())
        return 0.0;
    // The change is wrapped, so a heading going from 170 to -170 gives 20 rather than -340.
    return wrapDegrees(at(length()).heading - at(0.0).heading);
}

double ItemRoute::curvature() const
{
    double sum = 0.0;
    for (const RidePiece& p : pieces)
        sum += std::fabs(p.turn());
    return sum;
}

void pinChain(std::vector<RidePiece>& pieces, const Point3& start, const Point3& end)
{
    // Each inner joint is the previous piece's end as read before that piece is pinned. Inner
    // joints keep their place, and only the first start and the last end move to the given points.
    Point3 joint = start;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Point3 next = i + 1 == pieces.size() ? end : pieces[i].end();
        pieces[i].pinEnds(joint, next);
        joint = next;
    }
}

namespace {

const Point3& endPosition(const LayoutTables& tables, int end)
{
    return tables.endPoints[static_cast<std::size_t>(end)].position;
}

// A piece of track geometry as a ride piece, in the coordinates it is given in.
RidePiece pieceOf(const TurnOutItem& segment)
{
    // Curved track becomes an arc carrying the heights of its two ends; any other segment is taken
    // as a straight from its start to its end.
    if (const auto* arc = dynamic_cast<const CurvedTrack*>(&segment))
        return RidePiece::arc(arc->centreX, arc->centreY, arc->radius, arc->startAngle, arc->totalSweep(),
                              arc->start.z, arc->end.z);
    return RidePiece::straight(segment.start, segment.end);
}

// A route of one piece laid from the item's first end to its second.
std::vector<ItemRoute> singlePiece(const CTrackObj& item, const TurnOutItem* segment,
                                   const LayoutTables& tables)
{
    // No route when the item has no segment or fewer than two ends.
    if (!segment || item.ends.size() < 2)
        return {};
    ItemRoute r{item.number, item.ends[0], item.ends[1], {pieceOf(*segment)}};
    pinChain(r.pieces, endPosition(tables, r.entryEnd), endPosition(tables, r.exitEnd));
    return {r};
}

std::vector<ItemRoute> chainRoute(const Cornu& item, const LayoutTables& tables)
{
    if (!item.segments || item.ends.size() < 2)
        return {};
    std::vector<RidePiece> pieces;
    // The segment list is collected as stored; orderChain then lays the pieces from the first
    // end's position, reversing any piece that runs toward it.
    for (const TurnOutItem* s = item.segments; s; s = s->next)
        pieces.push_back(pieceOf(*s));
    ItemRoute r{item.number, item.ends[0], item.ends[1],
                orderChain(pieces, endPosition(tables, item.ends[0]))};
    pinChain(r.pieces, endPosition(tables, r.entryEnd), endPosition(tables, r.exitEnd));
    return {r};
}

} // namespace

std::vector<ItemRoute> itemRoutes(const CTrackObj& item, const LayoutTables& tables)
{
    // Any end number outside the end table gives no routes, which lets the helpers index endPoints
    // without checking.
    for (int e : item.ends)
        if (e < 0 || static_cast<std::size_t>(e) >= tables.endPoints.size())
            return {};
    if (const auto* s = dynamic_cast<const Straight*>(&item))
        return singlePiece(item, s->segments, tables);
    if (const auto* c = dynamic_cast<const Curve*>(&item))
        return singlePiece(item, c->segments, tables);
    if (const auto* j = dynamic_cast<const Joint*>(&item))
        return singlePiece(item, j->segments, tables);
    if (const auto* k = dynamic_cast<const Cornu*>(&item))
        return chainRoute(*k, tables);
    if (const auto* t = dynamic_cast<const Turnout*>(&item))
        return turnoutRoutes(*t, tables);
    // Item types not matched above give no routes.
    return {};
}
