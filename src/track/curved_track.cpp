/*
 * Builds the arc piece of a curve, either from a "C" line or field by field through its owner. It
 * maps angles to circle points for the arc's ends, middle and extent.
 */
#include "track/curved_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/tokenizer.h"

namespace {
constexpr double degrees = std::numbers::pi / 180.0;
}

CurvedTrack::CurvedTrack(const std::string& bodyLine) : TurnOutItem(bodyLine)
{
    const TokenViews t = LineTokenizer(bodyLine).splitViews(" \t");
    colour = parseInt(tokenAt(t, 1));
    width = parseFloat(tokenAt(t, 2));
    radius = std::fabs(parseFloat(tokenAt(t, 3)));
    centreX = parseFloat(tokenAt(t, 4));
    centreY = parseFloat(tokenAt(t, 5));
    startAngle = parseFloat(tokenAt(t, 6));
    sweep = parseFloat(tokenAt(t, 7));
    // A negative sweep is raised by 360, so -90 spans 270 degrees.
    const double s = sweep < 0.0 ? sweep + 360.0 : sweep;
    start = pointAt(startAngle);
    end = pointAt(startAngle + s);
    middle = pointAt(startAngle + s / 2.0);
    length = radius * s * degrees;
    grade = 0.0;
    turns = 0;
}

Point3 CurvedTrack::pointAt(double angleDegrees) const
{
    const double a = angleDegrees * degrees;
    // Angles run clockwise from north: 0 gives the point above the centre in y, and 90 gives the
    // point to its east.
    return {centreX + radius * std::sin(a), centreY + radius * std::cos(a), 0.0};
}

double CurvedTrack::totalSweep() const
{
    if (turns == 0 && sweep < 0.0)
        return sweep + 360.0;
    return sweep;
}

void CurvedTrack::growExtent(Extent& box, const Placement& placement, double margin, double rise) const
{
    TurnOutItem::growExtent(box, placement, margin, rise);
    const double total = totalSweep();
    const double sweepDrawn = std::isfinite(total) ? std::clamp(std::fabs(total), 0.0, 360.0) : 0.0;
    // The circle is sampled at most every 10 degrees: a 95-degree sweep gives 10 steps. Each
    // sample adds a disc at the lower end height and a point raised to the higher end height plus
    // rise.
    const int steps = static_cast<int>(std::ceil(sweepDrawn / 10.0));
    const double direction = total < 0.0 ? -1.0 : 1.0;
    const double low = std::min(start.z, end.z);
    const double high = std::max(start.z, end.z) + rise;
    for (int i = 0; i <= steps; ++i) {
        const double a = startAngle + direction * sweepDrawn * i / std::max(steps, 1);
        Point3 p = pointAt(a);
        p.z = low;
        p = placement.placePoint(p);
        box.addDisc(p, margin);
        box.add(Point3{p.x, p.y, p.z - low + high});
    }
}
