/*
 * Parses an arc record into centre, radius, start angle and sweep, then buildGeometry turns them
 * into either a strip of points on the arc or, for widths over 0.01, a band outline. arcPoint
 * spreads the angle and the height linearly over segmentCount pieces, so startHeight and endHeight
 * must be set before buildGeometry runs. record, writeVrml and extentPoints read whichever of
 * points or band was filled last, and extentPoints also uses the end points set there. describe
 * edits only the end heights and then rebuilds.
 */
#include "drawing/curved_line3.h"

#include <cmath>
#include <numbers>

#include "base/tokenizer.h"
#include "drawing/describe_rows.h"
#include "drawing/vrml_format.h"
#include "mesh/mesh_vrml.h"
#include "mesh/recorder.h"

namespace {

// Converts degrees to radians; every angle in the record is in degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

} // namespace

CurvedLine3::CurvedLine3(const std::string& line) : DrawItem(line)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    setColour(parseInt(tokenAt(t, 1)));
    width = parseFloat(tokenAt(t, 2));
    // The sign of the radius is dropped, so a negative radius draws the same arc as its magnitude.
    radius = std::fabs(parseFloat(tokenAt(t, 3)));
    middle = {parseFloat(tokenAt(t, 4)), parseFloat(tokenAt(t, 5))};
    startAngle = parseFloat(tokenAt(t, 7));
    sweep = parseFloat(tokenAt(t, 8));
    // Uses the full extent, not the one-turn cap: a sweep of -90 gives extent 270, so radius 2
    // yields 270 × π/180 × 2 ≈ 9.42.
    arcLength = extent() * kDegree * radius;
}

int CurvedLine3::segmentCount() const
{
    const double half = drawnExtent() / 2.0;
    // Half the drawn degrees, truncated: 90 degrees gives 45 pieces, while 1.5 degrees gives 0.75
    // and so one piece.
    return half >= 1.0 ? static_cast<int>(half) : 1;
}

Point3 CurvedLine3::arcPoint(int i, int n, double r) const
{
    // x takes the sine and y the cosine, so angle 0 points along +y, 90 along +x, and the angle
    // grows clockwise seen from above.
    const double a = startAngle * kDegree + i * (drawnExtent() * kDegree) / n;
    // Height moves linearly with i: with n = 45, point 9 lies a fifth of the way from startHeight
    // to endHeight.
    const double z = startHeight + i * (endHeight - startHeight) / n;
    return {middle.x + r * std::sin(a), middle.y + r * std::cos(a), z};
}

std::vector<Point3> CurvedLine3::bandOutline() const
{
    const int n = segmentCount();
    // Chord direction from the end to the start; startPoint and endPoint come from the last
    // buildGeometry, so this needs that call first.
    Point3 d{startPoint.x - endPoint.x, startPoint.y - endPoint.y, startPoint.z - endPoint.z};
    const double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A closed circle's ends meet up to rounding: it has no chord to follow.
    if (l > 1e-9)
        d = {d.x / l, d.y / l, d.z / l};
    else
        d = {};
    // Scaled to 0.04 so the i == 0 pair moves along the chord away from the end and the i == n
    // pair the opposite way, pushing both ends past the arc.
    d = {0.04 * d.x, 0.04 * d.y, 0.04 * d.z};
    const double outer = radius + width / 2;
    const double inner = radius - width / 2;

    std::vector<Point3> outline;
    std::vector<Point3> innerStack;
    for (int i = 0; i <= n; ++i) {
        Point3 o = arcPoint(i, n, outer);
        Point3 in = arcPoint(i, n, inner);
        const double s = i == 0 ? 1.0 : i == n ? -1.0 : 0.0;
        o = {o.x + s * d.x, o.y + s * d.y, o.z + s * d.z};
        in = {in.x + s * d.x, in.y + s * d.y, in.z + s * d.z};
        outline.push_back(o);
        innerStack.push_back(in);
    }
    // The inner points are appended in reverse to close one loop: outer start to end, then inner
    // end to start, 2(n + 1) points in all.
    outline.insert(outline.end(), innerStack.rbegin(), innerStack.rend());
    return outline;
}

void CurvedLine3::buildGeometry()
{
    const int n = segmentCount();
    const double a0 = startAngle * kDegree;
    const double s = drawnExtent() * kDegree;
    startPoint = {middle.x + radius * std::sin(a0), middle.y + radius * std::cos(a0), startHeight};
    endPoint = {middle.x + radius * std::sin(a0 + s), middle.y + radius * std::cos(a0 + s), endHeight};
    thick = width > 0.01;
    // Both outputs are cleared so switching between thick and thin leaves no stale geometry
    // behind.
    points.clear();
    band.paths.clear();
    if (thick) {
        for (const Point3& p : bandOutline())
            addBandPoint(band, p.x, p.y, p.z);
        return;
    }
    for (int i = 0; i <= n; ++i)
        points.push_back(arcPoint(i, n, radius));
}

void CurvedLine3::record(gli::Recorder& recorder, const RecordSettings&)
{
    applyColour(recorder);
    if (thick) {
        drawBand(recorder, band, red, green, blue);
        return;
    }
    recorder.begin(gli::Primitive::LineStrip);
    for (const Point3& p : points)
        recorder.vertex(p.x, p.y, p.z);
    recorder.end();
}

void CurvedLine3::describe(int number, Point3 offset, const std::string& layerName, bool centimetres,
                           DescribeHost& host)
{
    const double f = unitFactor(centimetres);
    // A sweep within rounding of 360 counts as a full circle, whose angle rows are hidden; a
    // negative sweep never does.
    const bool fullCircle = sweep > 359.9999999999;
    CDescribe dialog;
    dialog.centimetres = centimetres;
    int top = dialog.addNumberRow(0, "Center: X", (middle.x + offset.x) * f);
    top = dialog.addNumberRow(top - 8, "Y", (middle.y + offset.y) * f);
    top = dialog.addNumberRow(top, "Radius", radius * f);
    if (!fullCircle) {
        top = dialog.addNumberRow(top, "CCW angle", startAngle);
        top = dialog.addNumberRow(top, "CW angle", sweep);
    }
    top = dialog.addTextRow(top, "Layer", layerName, 300);
    top = dialog.addNumberRow(top, "Line width", width * f);
    dialog.setTitle(describeTitle(number, fullCircle ? " Circle" : " Curved Line"));
    dialog.pointOffset = offset;
    // Only the two end points are offered, and only their heights are read back, so moving x or y
    // in the dialog has no effect.
    std::vector<Point3> ends{startPoint, endPoint};
    dialog.addPointEdits(top, ends);
    if (!dialog.show(host))
        return;
    startHeight = ends[0].z;
    endHeight = ends[1].z;
    // Rebuilds so the new heights reach the points or the band.
    buildGeometry();
}

void CurvedLine3::writeVrml(std::ostream& out, double height, bool defined)
{
    if (thick) {
        writeBandShape(out, band, colour, red, green, blue, defined);
        return;
    }
    // A thin arc becomes one IndexedLineSet whose points are written four to a line and indexed in
    // order, ending with -1.
    out << "  Transform { # Line -- " << line << "\n";
    out << "   translation 0 " << vrml::height(height) << " 0\n   children [\n";
    out << "    Shape{\n";
    vrml::colourAppearance(out, colour, red, green, blue, defined, 1.0f / 256.0f, true);
    out << "     geometry IndexedLineSet{\n"
        << "      coord Coordinate {\n       point [\n     ";
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k > 0 && k % 4 == 0)
            out << "\n     ";
        out << "  ";
        vrml::point(out, points[k]);
    }
    out << "\n";
    out << "       ]\n      }\n      coordIndex [\n        ";
    for (std::size_t k = 0; k < points.size(); ++k)
        out << k << " ";
    out << "-1\n"
        << "      ]\n     }\n    }\n"
        << "   ]\n  }\n";
}
