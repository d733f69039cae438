/*
 * Builds the ways through a turnout or sectional item from its chain of segments. Each segment
 * becomes a RidePiece in layout coordinates. PieceGraph merges piece ends lying within
 * jointTolerance into joints and stores each piece as two directed links. The item's ends are
 * attached to their nearest joints, and RouteSearch walks depth-first from each of them, never
 * reusing a piece and turning by at most largestBend at a joint. It emits a way on reaching
 * another end or a dead end and pins it to the end points; ways found from both of their ends are
 * kept once.
 */
#include "ride/turnout_routes.h"

#include <algorithm>
#include <cmath>

#include "base/layout_tables.h"
#include "ride/chain_order.h"
#include "track/curved_track.h"
#include "track/turnout.h"

namespace {

// Piece ends closer than this are one joint.
constexpr double jointTolerance = 0.05;
// Track goes on from one piece to the next only below this bend (degrees).
constexpr double largestBend = 45.0;

// The pieces of a turnout as a small graph: joints, and the pieces between
// them in both directions.
class PieceGraph {
public:
    // A piece of no length is skipped and makes no joints or links. Each link keeps the piece's
    // index in `pieces`, so skipped pieces leave gaps in that numbering.
    PieceGraph(const std::vector<RidePiece>& pieces)
    {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].length() <= 0.0)
                continue;
            const int a = joint(pieces[i].start()), b = joint(pieces[i].end());
            links.push_back({a, b, static_cast<int>(i), pieces[i]});
            // Both directions are stored so a walk can leave a joint along any piece touching it;
            // the reversed link carries the same piece index, so marking a piece used blocks both
            // directions.
            links.push_back({b, a, static_cast<int>(i), pieces[i].reversed()});
        }
    }

    // The joint nearest to a point within the tolerance, or -1.
    int nearestJoint(const Point3& p, double tolerance) const
    {
        int best = -1;
        double nearest = tolerance;
        for (std::size_t j = 0; j < joints.size(); ++j) {
            const double d = planDistance(p, joints[j]);
            if (d <= nearest)
                best = static_cast<int>(j), nearest = d;
        }
        return best;
    }

    struct Link {
        int from, to, piece;
        RidePiece way;
    };
    std::vector<Point3> joints;
    std::vector<Link> links;

private:
    // A point within jointTolerance of a known joint reuses it, so pieces meeting end to end share
    // one joint; otherwise the point becomes a new joint.
    int joint(const Point3& p)
    {
        const int j = nearestJoint(p, jointTolerance);
        if (j >= 0)
            return j;
        joints.push_back(p);
        return static_cast<int>(joints.size()) - 1;
    }
};

class RouteSearch {
public:
    RouteSearch(const PieceGraph& graph, const std::vector<int>& endAtJoint, const LayoutTables& tables,
                int item)
        : graph(graph), endAtJoint(endAtJoint), tables(tables), item(item), used(graph.links.size(), false)
    {
    }

    // Can be called once for each end: walk puts `used` and `way` back as they were after every
    // branch, so only `found` grows across calls.
    void from(int end, int joint)
    {
        entry = end;
        walk(joint, false, 0.0);
    }

    std::vector<ItemRoute> found;

private:
    // `arriving` is false only at the entry joint, so any piece leaving it may be taken. After
    // that a link is taken only if its start heading is within 45 degrees of the heading at the
    // end of the previous piece. Example: arriving at 90, a link heading 150 differs by 60 and is
    // skipped.
    void walk(int joint, bool arriving, double arrivingHeading)
    {
        bool wentOn = false;
        for (std::size_t i = 0; i < graph.links.size(); ++i) {
            const PieceGraph::Link& l = graph.links[i];
            if (l.from != joint || usedPiece(l.piece))
                continue;
            if (arriving && std::fabs(wrapDegrees(l.way.at(0).heading - arrivingHeading)) > largestBend)
                continue;
            wentOn = true;
            way.push_back(l.way);
            used[static_cast<std::size_t>(l.piece)] = true;
            const int exit = endAtJoint[static_cast<std::size_t>(l.to)];
            // A joint holding another end ends the way there; coming back to the entry's own joint
            // ends the branch with nothing emitted; a joint with no end carries the walk on.
            if (exit >= 0 && exit != entry)
                emit(exit);
            else if (exit < 0)
                walk(l.to, true, l.way.at(l.way.length()).heading);
            used[static_cast<std::size_t>(l.piece)] = false;
            way.pop_back();
        }
        // When nothing goes on from an inner joint, the track stops inside the item and the way is
        // emitted with exit -1. A dead end at the entry joint itself emits nothing.
        if (!wentOn && arriving)
            emit(-1);
    }

    bool usedPiece(int piece) const { return used[static_cast<std::size_t>(piece)]; }

    // Copies the current chain and pins its start to the entry end point and its end to the exit
    // end point. With exit -1 the end is pinned to the chain's own last point, so only the entry
    // side moves.
    void emit(int exit)
    {
        ItemRoute r{item, entry, exit, way};
        const Point3 start = tables.endPoints[static_cast<std::size_t>(entry)].position;
        const Point3 end =
            exit >= 0 ? tables.endPoints[static_cast<std::size_t>(exit)].position : way.back().end();
        pinChain(r.pieces, start, end);
        found.push_back(r);
    }

    const PieceGraph& graph;
    const std::vector<int>& endAtJoint;
    const LayoutTables& tables;
    int item;
    int entry = -1;
    std::vector<bool> used;
    std::vector<RidePiece> way;
};

// Curved segments are recognised by their dynamic type and become arcs with their full sweep and
// the heights of their two ends; every other segment becomes a straight from start to end.
RidePiece localPiece(const TurnOutItem& segment)
{
    if (const auto* arc = dynamic_cast<const CurvedTrack*>(&segment))
        return RidePiece::arc(arc->centreX, arc->centreY, arc->radius, arc->startAngle, arc->totalSweep(),
                              arc->start.z, arc->end.z);
    return RidePiece::straight(segment.start, segment.end);
}

} // namespace

std::vector<ItemRoute> turnoutRoutes(const Turnout& item, const LayoutTables& tables)
{
    std::vector<RidePiece> pieces;
    // Placing by the item's origin and rotation puts the pieces and joints in the same layout
    // coordinates as the end points they are matched against.
    for (const TurnOutItem* s = item.segments; s; s = s->next)
        pieces.push_back(localPiece(*s).placed(item.originX, item.originY, item.rotation));
    const PieceGraph graph(pieces);

    // Each end sits at the joint nearest to it, within a gauge or so.
    std::vector<int> endAtJoint(graph.joints.size(), -1);
    std::vector<std::pair<int, int>> starts;
    for (int e : item.ends) {
        const EndPoint& r = tables.endPoints[static_cast<std::size_t>(e)];
        // The match radius is the end's gauge, at least 0.25. An end with no joint in reach, or
        // whose joint an earlier end already claimed, gets no start, so no way begins or ends
        // there.
        const int j = graph.nearestJoint(r.position, std::max(0.25, r.gauge));
        if (j < 0 || endAtJoint[static_cast<std::size_t>(j)] >= 0)
            continue;
        endAtJoint[static_cast<std::size_t>(j)] = e;
        starts.push_back({e, j});
    }
    RouteSearch search(graph, endAtJoint, tables, item.number);
    for (const auto& [end, joint] : starts)
        search.from(end, joint);
    // Each way between two ends is found from both of them: keep it once, in
    // the direction of the end listed first.
    std::vector<ItemRoute> routes;
    auto order = [&item](int end) {
        return std::find(item.ends.begin(), item.ends.end(), end) - item.ends.begin();
    };
    // `order` is an end's position in item.ends, so a way A to B is kept only when A is listed
    // before B. Example: ends [7, 9]; the way 9 to 7 has order 1, not below 0, and is dropped.
    // Dead-end ways are kept from every end.
    for (ItemRoute& r : search.found)
        if (r.exitEnd < 0 || order(r.entryEnd) < order(r.exitEnd))
            routes.push_back(std::move(r));
    return routes;
}
