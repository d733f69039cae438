/*
 * Builds the plan polygon sets around a track item from cross-sections and combines them by
 * clipping. setProfile must run first, because addSection and endDisc do nothing until
 * crossSection holds six values. Each point's 3-D record goes into the shared table, and the point
 * keeps that record's index in Z. The clipping callbacks give each new intersection point a new
 * record, so Z stays a valid index after union and difference. subtractCrossingClearance uses its
 * own callback, which keeps points on roof edges as roof vertices so that tunnel walls stay closed
 * outside the crossing.
 */
#include "mesh/outline_mesh.h"

#include <algorithm>
#include <cmath>

#include "base/scale_profile.h"
#include "mesh/zclipper.h"

namespace {

// Homogeneous: w = 1 for a position, which placement moves, and w = 0 for a direction, which it
// only turns.
struct Vector4 {
    double x, y, z, w;
};

// M · (x, y, z, w) with M in column-major order.
Vector4 place(const Placement& m, double x, double y, double z, double w)
{
    // In column-major order the translation sits in e[12], e[13] and e[14], and it is scaled by w.
    const double* e = m.m;
    return {e[0] * x + e[4] * y + e[8] * z + e[12] * w, e[1] * x + e[5] * y + e[9] * z + e[13] * w,
            e[2] * x + e[6] * y + e[10] * z + e[14] * w, e[3] * x + e[7] * y + e[11] * z + e[15] * w};
}

// Appends the record and its point to the first path of the set.
void addVertex(ZPaths& set, OutlineVertices& vertices, const OutlineVertex& v)
{
    // The record is pushed first, so its index is size() - 1. Only the first path grows, so
    // successive sections trace one path per set.
    vertices.push_back(v);
    if (set.empty())
        set.emplace_back();
    set.front().push_back(
        {toThousandths(v.x), toThousandths(v.y), static_cast<std::int64_t>(vertices.size() - 1)});
}

OutlineVertex vertexAt(const Vector4& position, const Vector4& direction)
{
    return {position.x,  position.y,  position.z,  position.w,
            direction.x, direction.y, direction.z, direction.w};
}

// The record a polygon point refers to; a point with an index outside the
// table reads as a vertex with no direction.
OutlineVertex recordOf(const ZPoint& p, const OutlineVertices& vertices)
{
    // A negative or too-large index gives the default record: zero position and direction, w = 1,
    // and dz = 0, which is not a roof vertex.
    if (p.Z < 0 || static_cast<std::size_t>(p.Z) >= vertices.size())
        return {};
    return vertices[static_cast<std::size_t>(p.Z)];
}

ZPaths clipOutlines(const ZPaths& a, const ZPaths& b, ZClipOperation operation, OutlineVertices& vertices)
{
    // The callback holds vertices by reference, so new intersection records are appended to the
    // same table during the clip.
    return clipZPaths(
        a, b, operation,
        [&vertices](const ZPoint& e1bot, const ZPoint& e1top, const ZPoint& e2bot, const ZPoint& e2top,
                    ZPoint& pt) { OutlineMesh::carryAttributes(e1bot, e1top, e2bot, e2top, pt, vertices); });
}

} // namespace

void OutlineMesh::setProfile(const ScaleProfile& profile)
{
    // Widths are stored halved, in the order of the CrossSection enum.
    crossSection = {profile.tunnelWidth() / 2,
                    profile.tunnelHeight(),
                    profile.railHeight(),
                    profile.embankmentTopWidth() / 2,
                    profile.embankmentBottomWidth() / 2,
                    profile.embankmentHeight()};
}

void OutlineMesh::addSection(Point3 c, Point3 n, OutlineVertices& vertices, const Placement& placement)
{
    if (crossSection.size() < 6)
        return; // no profile yet: nothing to build from
    const double W = crossSection[HalfTunnelWidth], H = crossSection[TunnelHeight],
                 R = crossSection[RailHeight];
    const double T = crossSection[HalfTopWidth], B = crossSection[HalfBottomWidth],
                 E = crossSection[EmbankmentHeight];
    const Vector4 roofDown{0, 0, -1, 0}, up{0, 0, 1, 0};

    // The roof point lies W out along n and H above the centre. Its downward direction marks it as
    // a roof vertex.
    addVertex(footprint, vertices,
              vertexAt(place(placement, c.x + W * n.x, c.y + W * n.y, c.z + W * n.z + H, 1), roofDown));
    // The clearance lies at 0.99 W, just inside the roof edge, so the footprint minus the
    // clearance leaves a thin strip along the side. With W = 2 the strip is 0.02 wide.
    const double cw = 0.99 * W;
    addVertex(clearance, vertices,
              vertexAt(place(placement, c.x + cw * n.x, c.y + cw * n.y, c.z + cw * n.z + H, 1), up));
    // slope is the vector from the top-edge point to the foot point: (B - T) along n, and (-E) -
    // (-R) = R - E in height. With T = 3, B = 5, R = 0.5 and E = 2 it is 2n with a drop of 1.5.
    // Both embankment points carry this slope.
    const Vector4 slope = place(placement, (B - T) * n.x, (B - T) * n.y, (B - T) * n.z + R - E, 0);
    addVertex(embankmentTop, vertices,
              vertexAt(place(placement, c.x + T * n.x, c.y + T * n.y, c.z + T * n.z - R, 1), slope));
    addVertex(embankmentBottom, vertices,
              vertexAt(place(placement, c.x + B * n.x, c.y + B * n.y, c.z + B * n.z - E, 1), slope));
}

ZPaths OutlineMesh::endDisc(Point3 c, OutlineVertices& vertices, int count) const
{
    // c is used as given, with no placement applied, unlike addSection.
    ZPaths disc;
    if (crossSection.size() < 6 || count <= 0)
        return disc;
    const double H = crossSection[TunnelHeight];
    const double r = 0.99 * crossSection[HalfTunnelWidth];
    const double step = 2 * M_PI / count, cs = std::cos(step), sn = std::sin(step);
    const Vector4 up{0, 0, 1, 0};
    // The start point is rotated by step count times, so the last point comes back to the first
    // within rounding. With count = 4 the points are (r, 0), (0, r), (-r, 0), (0, -r) and (r, 0)
    // again: count + 1 points.
    double u = r, v = 0;
    addVertex(disc, vertices, vertexAt({c.x + u, c.y + v, c.z + H, 1}, up));
    for (int i = 0; i < count; ++i) {
        const double nu = u * cs - v * sn;
        v = u * sn + v * cs;
        u = nu;
        addVertex(disc, vertices, vertexAt({c.x + u, c.y + v, c.z + H, 1}, up));
    }
    return disc;
}

ZPaths OutlineMesh::unitePaths(const ZPaths& a, const ZPaths& b, OutlineVertices& vertices)
{
    return clipOutlines(a, b, ZClipOperation::Union, vertices);
}

ZPaths OutlineMesh::subtractPaths(const ZPaths& a, const ZPaths& b, OutlineVertices& vertices)
{
    return clipOutlines(a, b, ZClipOperation::Difference, vertices);
}

namespace {

bool isRoof(const OutlineVertex& v)
{
    // The threshold of -0.5 tells the roof's -1 apart from the +1 of upward and new points, with
    // room for rounding.
    return v.dz < -0.5;
}

// The record of the point pt on the roof edge a-b: its plan position, the
// height along the edge, and the direction of a (a roof vertex's).
OutlineVertex onRoofEdge(const OutlineVertex& a, const OutlineVertex& b, const ZPoint& pt)
{
    OutlineVertex v = a;
    // Clipper coordinates are thousandths, so dividing by 1000 gives plan units.
    v.x = pt.X / 1000.0;
    v.y = pt.Y / 1000.0;
    v.w = 1;
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double squared = ex * ex + ey * ey;
    // t is pt's projection onto the edge, clamped to the edge, and it is 0 for an edge of zero
    // length. With a = (0, 0) at z 4, b = (10, 0) at z 6 and pt at x 2.5, t = 0.25 and z = 4.5.
    const double t =
        squared > 0 ? std::clamp(((v.x - a.x) * ex + (v.y - a.y) * ey) / squared, 0.0, 1.0) : 0.0;
    v.z = a.z + t * (b.z - a.z);
    return v;
}

} // namespace

ZPaths OutlineMesh::subtractCrossingClearance(const ZPaths& a, const ZPaths& b, OutlineVertices& vertices)
{
    return clipZPaths(a, b, ZClipOperation::Difference,
                      [&vertices](const ZPoint& e1bot, const ZPoint& e1top, const ZPoint& e2bot,
                                  const ZPoint& e2top, ZPoint& pt) {
                          const OutlineVertex a1 = recordOf(e1bot, vertices), b1 = recordOf(e1top, vertices);
                          const OutlineVertex a2 = recordOf(e2bot, vertices), b2 = recordOf(e2top, vertices);
                          const bool roof1 = isRoof(a1) && isRoof(b1), roof2 = isRoof(a2) && isRoof(b2);
                          // When both edges are roof edges, or neither is, the general rule
                          // applies. Only a crossing of exactly one roof edge keeps the roof kind.
                          if (roof1 == roof2) {
                              carryAttributes(e1bot, e1top, e2bot, e2top, pt, vertices);
                              return;
                          }
                          vertices.push_back(roof1 ? onRoofEdge(a1, b1, pt) : onRoofEdge(a2, b2, pt));
                          // pt now refers to its new record.
                          pt.Z = static_cast<std::int64_t>(vertices.size() - 1);
                      });
}

void OutlineMesh::carryAttributes(const ZPoint& e1bot, const ZPoint& e1top, const ZPoint& e2bot,
                                  const ZPoint& e2top, ZPoint& pt, OutlineVertices& vertices)
{
    // An end with an index outside the table reads as zero height and direction, which pulls the
    // mean down and prevents allRoof.
    const OutlineVertex ends[4] = {recordOf(e1bot, vertices), recordOf(e1top, vertices),
                                   recordOf(e2bot, vertices), recordOf(e2top, vertices)};
    OutlineVertex v;
    v.x = pt.X / 1000.0;
    v.y = pt.Y / 1000.0;
    v.w = 1;
    bool allRoof = true;
    double sum[4] = {0, 0, 0, 0};
    for (const OutlineVertex& e : ends) {
        // v.z starts at 0 and becomes the mean height of the four ends.
        v.z += e.z / 4;
        allRoof = allRoof && e.dz < -0.5;
        sum[0] += e.dx;
        sum[1] += e.dy;
        sum[2] += e.dz;
        sum[3] += e.dw;
    }
    // Four roof ends with direction (0, 0, -1, 0) sum to (0, 0, -4, 0), which normalises back to
    // (0, 0, -1, 0). A zero sum is left as it is (f = 1).
    if (allRoof) {
        const double length =
            std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2] + sum[3] * sum[3]);
        const double f = length > 0 ? 1 / length : 1;
        v.dx = sum[0] * f;
        v.dy = sum[1] * f;
        v.dz = sum[2] * f;
        v.dw = sum[3] * f;
    } else {
        v.dz = 1;
    }
    vertices.push_back(v);
    pt.Z = static_cast<std::int64_t>(vertices.size() - 1);
}
