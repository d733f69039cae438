/*
 * Describes one ride piece as either a straight between two points or a circular arc, with height
 * changing linearly along it. nominalAt gives the pose on the bare geometry at fraction t. pinEnds
 * stores the gaps to given end points, and at() adds those gaps blended along the piece so pinned
 * neighbours meet exactly. placed moves a piece from item coordinates into the layout, and
 * reversed runs it backwards. Headings are degrees from +y toward +x.
 */
#include "ride/ride_piece.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double degrees = std::numbers::pi / 180.0;

Point3 lerp(const Point3& a, const Point3& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Point3 minus(const Point3& a, const Point3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Turns the point so that headings grow by the rotation (a point on +y with rotation 90 lands on
// +x), then shifts it by the origin.
Point3 placePoint(const Point3& p, double originX, double originY, double c, double s)
{
    return {originX + p.x * c + p.y * s, originY - p.x * s + p.y * c, p.z};
}
} // namespace

double headingOf(double dx, double dy)
{
    // atan2(dx, dy) puts heading 0 along +y and 90 along +x: dx 1, dy 0 gives 90.
    return std::atan2(dx, dy) / degrees;
}

double wrapDegrees(double d)
{
    // Brings any angle into (-180, 180]: -190 becomes 170, and 540 stays at 180.
    d = std::fmod(d, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    return d;
}

RidePiece RidePiece::straight(const Point3& from, const Point3& to)
{
    RidePiece p;
    p.from = from;
    p.to = to;
    p.measure();
    return p;
}

RidePiece RidePiece::arc(double centreX, double centreY, double radius, double startAngle, double sweep,
                         double z0, double z1)
{
    RidePiece p;
    p.curved = true;
    p.centreX = centreX;
    p.centreY = centreY;
    // The radius is stored without sign; the direction of the arc comes only from the sign of
    // sweep.
    p.radius = std::fabs(radius);
    p.startAngle = startAngle;
    p.sweep = sweep;
    p.from.z = z0;
    p.to.z = z1;
    p.measure();
    return p;
}

void RidePiece::measure()
{
    const double rise = to.z - from.z;
    // For an arc, the run is the plan arc length, radius times the sweep in radians. The length is
    // the sloped length: a plan run of 3 with a rise of 4 gives 5.
    const double run =
        curved ? radius * std::fabs(sweep) * degrees : std::hypot(to.x - from.x, to.y - from.y);
    length_ = std::sqrt(run * run + rise * rise);
    // A non-finite result becomes 0, which at() treats as a piece that stays at its start.
    if (!std::isfinite(length_))
        length_ = 0.0;
}

RidePiece RidePiece::placed(double originX, double originY, double rotation) const
{
    const double c = std::cos(rotation * degrees), s = std::sin(rotation * degrees);
    RidePiece p = *this;
    p.from = placePoint(from, originX, originY, c, s);
    p.to = placePoint(to, originX, originY, c, s);
    const Point3 centre = placePoint({centreX, centreY, 0.0}, originX, originY, c, s);
    p.centreX = centre.x;
    p.centreY = centre.y;
    p.startAngle = startAngle + rotation;
    // Offsets are differences, so they are rotated but not shifted by the origin.
    p.startOffset = placePoint(startOffset, 0.0, 0.0, c, s);
    p.endOffset = placePoint(endOffset, 0.0, 0.0, c, s);
    return p;
}

RidePiece RidePiece::reversed() const
{
    RidePiece p = *this;
    std::swap(p.from, p.to);
    std::swap(p.startOffset, p.endOffset);
    if (curved) {
        // The reversed arc starts at the old end angle and sweeps back, tracing the same circle in
        // the opposite order.
        p.startAngle = startAngle + sweep;
        p.sweep = -sweep;
    }
    return p;
}

void RidePiece::pinEnds(const Point3& start, const Point3& end)
{
    startOffset = {};
    endOffset = {};
    // Each offset is the gap between where the bare geometry puts that end and the point the end
    // must meet.
    startOffset = minus(start, nominalAt(0.0).position);
    endOffset = minus(end, nominalAt(1.0).position);
}

RidePose RidePiece::nominalAt(double t) const
{
    RidePose pose;
    if (curved) {
        // Points sit at the centre plus r times (sin a, cos a), the same convention as headings.
        // The tangent lies 90 degrees on in the direction of the sweep: with a start angle of 0
        // and a positive sweep, the piece starts above the centre heading 90.
        const double a = (startAngle + sweep * t) * degrees;
        pose.position = {centreX + radius * std::sin(a), centreY + radius * std::cos(a),
                         from.z + (to.z - from.z) * t};
        pose.heading = startAngle + sweep * t + (sweep >= 0.0 ? 90.0 : -90.0);
        const double run = radius * std::fabs(sweep) * degrees;
        // The grade is rise over plan run, and a zero run gives a grade of 0.
        pose.grade = run > 0.0 ? (to.z - from.z) / run : 0.0;
    } else {
        pose.position = lerp(from, to, t);
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double run = std::hypot(dx, dy);
        pose.heading = run > 0.0 ? headingOf(dx, dy) : 0.0;
        pose.grade = run > 0.0 ? (to.z - from.z) / run : 0.0;
    }
    return pose;
}

RidePose RidePiece::at(double distance) const
{
    // t is clamped, so distances past either end stay at that end, and a zero-length piece always
    // gives its start.
    const double t = length_ > 0.0 ? std::clamp(distance / length_, 0.0, 1.0) : 0.0;
    RidePose pose = nominalAt(t);
    // The offset moves from startOffset to endOffset along the piece, so both pinned ends are met
    // exactly.
    const Point3 offset = lerp(startOffset, endOffset, t);
    pose.position = {pose.position.x + offset.x, pose.position.y + offset.y, pose.position.z + offset.z};
    pose.heading = wrapDegrees(pose.heading);
    return pose;
}
