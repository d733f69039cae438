/*
 * Builds a polygon from point lines added after construction. buildGeometry turns a filled polygon
 * into a band, and record draws either a closed outline or that band, with prism walls when a base
 * is set. Every addPoint must come before buildGeometry, because the band is built from the points
 * at that moment.
 */
#include "drawing/poly_line3.h"

#include <algorithm>

#include "base/tokenizer.h"
#include "mesh/recorder.h"

PolyLine3::PolyLine3(const std::string& line) : DrawItem(line)
{
    // The first letter alone chooses a filled polygon ('F') over an outlined one.
    filled = !line.empty() && line[0] == 'F';
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    setColour(parseInt(tokenAt(t, 1)));
    width = parseFloat(tokenAt(t, 2));
    // Lets the body reader pass the following non-primitive lines to addPoint.
    acceptsPoints = true;
}

void PolyLine3::addPoint(const std::string& pointLine)
{
    const TokenViews t = LineTokenizer(pointLine).splitViews(" \t");
    // Each point line gives x, y and z as its first three tokens.
    const Point3 p{parseFloat(tokenAt(t, 0)), parseFloat(tokenAt(t, 1)), parseFloat(tokenAt(t, 2))};
    points.push_back(p);
}

Point3 PolyLine3::centre()
{
    if (points.empty())
        return {};
    Point3 sum;
    for (const Point3& p : points) {
        sum.x += p.x;
        sum.y += p.y;
        sum.z += p.z;
    }
    const double n = static_cast<double>(points.size());
    return {sum.x / n, sum.y / n, sum.z / n};
}

void PolyLine3::lineLoop(gli::Recorder& recorder, const double* z) const
{
    recorder.begin(gli::Primitive::LineStrip);
    for (const Point3& p : points)
        recorder.vertex(p.x, p.y, z ? *z : p.z);
    // Repeats the first point to close the strip; record has already returned when there are no
    // points.
    recorder.vertex(points.front().x, points.front().y, z ? *z : points.front().z);
    recorder.end();
}

void PolyLine3::drawPrismWalls(gli::Recorder& recorder) const
{
    const bool culling = recorder.culling();
    // Culling is turned off so both sides of the walls show, and the earlier state is restored at
    // the end.
    recorder.setCulling(false);
    recorder.begin(gli::Primitive::TriangleStrip);
    for (const Point3& p : points) {
        recorder.vertex(p.x, p.y, p.z);
        // Each point gives a top and a foot vertex, and the first pair is repeated after the loop
        // to close the ring of walls.
        recorder.vertex(p.x, p.y, baseHeight);
    }
    recorder.vertex(points.front().x, points.front().y, points.front().z);
    recorder.vertex(points.front().x, points.front().y, baseHeight);
    recorder.end();
    // Edges are drawn in the inverse colour: a channel of 200 becomes 55.
    recorder.colorUb(255 - red, 255 - green, 255 - blue);
    recorder.begin(gli::Primitive::Lines);
    for (const Point3& p : points) {
        recorder.vertex(p.x, p.y, p.z);
        recorder.vertex(p.x, p.y, baseHeight);
    }
    recorder.end();
    lineLoop(recorder, nullptr);
    // Closed outlines at the points' own heights and at the base height.
    lineLoop(recorder, &baseHeight);
    if (culling)
        recorder.setCulling(true);
}

void PolyLine3::buildGeometry()
{
    band.paths.clear();
    if (points.empty())
        return;
    if (filled) {
        // Outlined polygons need no band, since record draws them straight from points.
        for (const Point3& p : points)
            addBandPoint(band, p.x, p.y, p.z);
    }
}

void PolyLine3::record(gli::Recorder& recorder, const RecordSettings&)
{
    applyColour(recorder);
    if (points.empty())
        return;
    if (!filled) {
        lineLoop(recorder, nullptr);
        return;
    }
    drawBand(recorder, band, red, green, blue);
    if (hasBase)
        drawPrismWalls(recorder);
}

std::vector<Point3> PolyLine3::extentPoints() const
{
    std::vector<Point3> out = points;
    if (hasBase)
        for (const Point3& p : points)
            out.push_back({p.x, p.y, baseHeight});
    return out;
}
