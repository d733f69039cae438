/*
 * Parses the body line of a straight piece and derives its ends, its plan normal, its midpoint and
 * its length in plan. Tokens 3 to 6 are from x, from y, to x and to y, and both ends start at
 * height zero.
 */
#include "track/straight_track.h"

#include <cmath>

#include "base/tokenizer.h"

// Unit normal in plan to the left of a→b; for example a=(0,0) and b=(2,0) give (0,1,0). A zero or
// NaN plan length fails the test below and yields the zero vector.
Point3 leftNormal(const Point3& a, const Point3& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double planar = std::hypot(dx, dy);
    if (!(planar > 0.0))
        return {};
    return {-dy / planar, dx / planar, 0.0};
}

StraightTrack::StraightTrack(const std::string& bodyLine) : TurnOutItem(bodyLine)
{
    const TokenViews t = LineTokenizer(bodyLine).splitViews(" \t");
    colour = parseInt(tokenAt(t, 1));
    width = parseFloat(tokenAt(t, 2));
    const Point3 from{parseFloat(tokenAt(t, 3)), parseFloat(tokenAt(t, 4)), 0.0};
    const Point3 to{parseFloat(tokenAt(t, 5)), parseFloat(tokenAt(t, 6)), 0.0};
    setEnds(from, to);
    // Length is measured in plan only, so heights fitted later do not change it.
    length = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
    grade = 0.0;
}

void StraightTrack::setEnds(const Point3& from, const Point3& to)
{
    start = from;
    end = to;
    startNormal = endNormal = leftNormal(from, to);
    middle = {(from.x + to.x) / 2.0, (from.y + to.y) / 2.0, (from.z + to.z) / 2.0};
}
