/*
 * Collects band outlines and records them as filled polygons. addBandPoint stores points in the
 * band's first path as integer thousandths. drawBand converts each path back to units and feeds it
 * twice to a PolygonTessellator over the recorder: once with the normal up, and once reversed with
 * the normal down, so the fill shows from both sides.
 */
#include "mesh/band.h"

#include <vector>

#include "mesh/tessellator.h"
#include "mesh/recorder.h"

namespace {

struct BandVertex {
    double x, y, z;
};

// Each path is one polygon with a single contour, closed by its first point
// once more, drawn facing up and then facing down.
void drawBandPolygons(gli::Recorder& recorder, const Band& band, int red, int green, int blue)
{
    // The colour is set once for all the paths; the bytes are taken from the low eight bits of
    // each int.
    recorder.colorUb(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                     static_cast<unsigned char>(blue));
    PolygonTessellator tess(recorder);
    for (const ZPath& path : band.paths) {
        // Empty paths are skipped, since points.front() needs at least one point.
        if (path.empty())
            continue;
        std::vector<BandVertex> points;
        points.reserve(path.size() + 1);
        for (const ZPoint& p : path)
            points.push_back({p.X / 1000.0, p.Y / 1000.0, p.Z / 1000.0});
        // Repeating the first point closes the contour.
        points.push_back(points.front());

        tess.beginPolygon(0, 0, 1);
        for (const BandVertex& v : points)
            tess.addVertex(v.x, v.y, v.z);
        tess.endPolygon();
        tess.beginPolygon(0, 0, -1);
        // Reversing the order flips the winding to match the downward normal.
        for (auto it = points.rbegin(); it != points.rend(); ++it)
            tess.addVertex(it->x, it->y, it->z);
        tess.endPolygon();
    }
}

} // namespace

void addBandPoint(Band& band, double x, double y, double z)
{
    if (band.paths.empty())
        band.paths.emplace_back();
    // Only the first path ever grows; a band built here has a single contour.
    band.paths.front().push_back({toThousandths(x), toThousandths(y), toThousandths(z)});
}

void drawBand(gli::Recorder& recorder, const Band& band, int red, int green, int blue)
{
    drawBandPolygons(recorder, band, red, green, blue);
}
