#pragma once

#include "base/point3.h"

// Where the ride is and where it looks: a point of the track's centre line at
// rail-top height, the heading in degrees clockwise from north and the grade
// as rise over run (0.02 for 2 percent).
struct RidePose {
    Point3 position;
    double heading = 0.0;
    double grade = 0.0;
};

// One piece of a centre line, travelled from its start to its end: a straight
// line or a circular arc, climbing evenly along its length. Its two end points
// can be pinned to given points; the difference is spread along the piece, so
// that pieces laid end to end meet without a gap.
class RidePiece {
public:
    static RidePiece straight(const Point3& from, const Point3& to);
    // An arc around (centreX, centreY) from the angle startAngle (degrees
    // clockwise from north) through sweep degrees: clockwise when positive,
    // counter-clockwise when negative; the height runs from z0 to z1. A
    // sweep beyond one turn makes a helix.
    static RidePiece arc(double centreX, double centreY, double radius, double startAngle, double sweep,
                         double z0, double z1);

    // The piece moved into layout coordinates from the coordinates of a
    // placed item: turned clockwise by `rotation` degrees, then moved to the
    // origin.
    RidePiece placed(double originX, double originY, double rotation) const;
    // The same piece travelled the other way.
    RidePiece reversed() const;
    // Pins the start and end to these points.
    void pinEnds(const Point3& start, const Point3& end);

    // The length along the centre line, climb included.
    double length() const { return length_; }
    Point3 start() const { return at(0.0).position; }
    Point3 end() const { return at(length_).position; }
    // The pose at a distance from the start (clamped to the piece).
    RidePose at(double distance) const;
    // Heading change from start to end in degrees (positive: to the right).
    double turn() const { return curved ? sweep : 0.0; }

private:
    RidePiece() = default;
    void measure();
    RidePose nominalAt(double fraction) const;

    bool curved = false;
    Point3 from, to;
    double centreX = 0.0, centreY = 0.0, radius = 0.0, startAngle = 0.0, sweep = 0.0;
    Point3 startOffset, endOffset;
    double length_ = 0.0;
};

// The heading in degrees of a plan direction (dx, dy).
double headingOf(double dx, double dy);
// An angle difference brought into (-180, 180].
double wrapDegrees(double degrees);
