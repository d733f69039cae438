#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

#include "mesh/detail.h"

#include "mesh/mesh_drawing.h"
#include "mesh/outline_mesh.h"
#include "mesh/outlined_item.h"
#include "mesh/recorder.h"

namespace {

// Widens the box low..high to the points of a set that have records.
void addExtent(const ZPaths& set, const OutlineVertices& vertices, Point3& low, Point3& high)
{
    for (const ZPath& path : set)
        for (const ZPoint& p : path)
            if (const std::optional<OutlineVertex> v = recordAt(p, vertices)) {
                low = {std::min(low.x, v->x), std::min(low.y, v->y), std::min(low.z, v->z)};
                high = {std::max(high.x, v->x), std::max(high.y, v->y), std::max(high.z, v->z)};
            }
}

const gli::Recorder::Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void setTunnelColour(gli::Recorder& recorder)
{
    recorder.color(0.7, 0.7, 0.9, 1.0);
}

void setBodyColour(gli::Recorder& recorder, const double (&layerColour)[3], bool byLayer)
{
    if (byLayer)
        recorder.color(layerColour);
    else
        recorder.color(0.578, 0.551, 0.52, 1.0);
}

} // namespace

ZPaths OutlineMesh::wallOutline(OutlineVertices& vertices) const
{
    ZPaths walls = subtractPaths(footprint, clearance, vertices);
    for (const OutlinedItem* linked : linkedItems)
        if (linked)
            walls = subtractCrossingClearance(walls, linked->outline.clearance, vertices);
    return walls;
}

namespace {

// Where the tunnel has walls; a tunnel whose outline Clipper cannot take (a
// coordinate out of its range) gets no walls rather than stopping the drawing.
ZPaths tunnelWalls(OutlineMesh& mesh, OutlineVertices& vertices)
{
    try {
        return mesh.wallOutline(vertices);
    } catch (const ClipperLib::clipperException&) {
        return {};
    }
}

} // namespace

void OutlineMesh::setLayerColour(int colour)
{
    layerColour[0] = ((colour >> 16) & 255) / 255.0;
    layerColour[1] = ((colour >> 8) & 255) / 255.0;
    layerColour[2] = (colour & 255) / 255.0;
}

// The body is drawn by its size: a few pixels across, its outlines
// simplified to a quarter of the foot's half width draw the same picture in a
// fraction of the triangles (a curve's many sections and the rounded ends
// fall away), up to a dozen pixels across, simplified to a sixteenth; a
// pixel or two across and seen from above, the foot alone facing up does
// (mesh/detail.h).
void OutlineMesh::drawBody(gli::Recorder& recorder, const OutlineVertices& vertices, bool byLayer) const
{
    setBodyColour(recorder, layerColour, byLayer);
    const std::size_t parts = recorder.details ? recorder.details->size() : 0;
    drawByForm(recorder, vertices, [&](int form) {
        if (form == 2) {
            tessellate(recorder, embankmentBottom, vertices, formTolerance(form), Faces::Up);
            return;
        }
        tessellate(recorder, embankmentTop, vertices, formTolerance(form));
        tessellate(recorder, embankmentBottom, vertices, formTolerance(form));
    });
    if (recorder.details && recorder.details->size() > parts && recorder.matrix() == kIdentity)
        recorder.details->back().foot = &embankmentBottom;
}

double OutlineMesh::halfFootWidth() const
{
    return crossSection.size() > HalfBottomWidth ? crossSection[HalfBottomWidth] : 0.0;
}

double OutlineMesh::tunnelHeight() const
{
    return crossSection.size() > TunnelHeight ? crossSection[TunnelHeight] : 0.0;
}

double OutlineMesh::formTolerance(int form) const
{
    if (form == 0)
        return 0.0;
    return halfFootWidth() * (form == 3 ? gli::kMiddleBodyTolerance : gli::kCoarseBodyTolerance);
}

void OutlineMesh::drawBySize(gli::Recorder& recorder, const OutlineVertices& vertices,
                             const std::function<void(bool fine)>& draw) const
{
    drawByForm(recorder, vertices, [&](int form) {
        if (form != 2)
            draw(form != 1);
    });
}

void OutlineMesh::drawByForm(gli::Recorder& recorder, const OutlineVertices& vertices,
                             const std::function<void(int form)>& draw) const
{
    Point3 low{HUGE_VAL, HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    addExtent(embankmentTop, vertices, low, high);
    addExtent(embankmentBottom, vertices, low, high);
    // Without a profile or an outline there is no size to go by.
    if (low.x > high.x || !(halfFootWidth() > 0)) {
        draw(0);
        return;
    }
    gli::drawDetailed(recorder, gli::DetailRule::Body, low, high, halfFootWidth(), draw);
}

// The tunnel is drawn by its size as the body is (drawBody): its roof and
// walls simplified as the body's outlines in the middle and coarse forms,
// and seen whole from above its roof facing up only. The finest form keeps
// the wall edges the exports write.
void OutlineMesh::drawTunnel(gli::Recorder& recorder, OutlineVertices& vertices)
{
    setTunnelColour(recorder);
    const ZPaths walls = tunnelWalls(*this, vertices);
    const double H = tunnelHeight();
    Point3 low{HUGE_VAL, HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    addExtent(footprint, vertices, low, high);
    const auto fine = [&] {
        tessellate(recorder, footprint, vertices);
        drawWalls(recorder, walls, vertices, *this);
    };
    if (low.x > high.x || !(halfFootWidth() > 0)) {
        fine();
        return;
    }
    low.z -= H;
    gli::drawDetailed(recorder, gli::DetailRule::Body, low, high, halfFootWidth(), [&](int form) {
        if (form == 0) {
            fine();
            return;
        }
        tessellate(recorder, footprint, vertices, formTolerance(form), form == 2 ? Faces::Up : Faces::Both);
        drawSimplifiedWalls(recorder, walls, vertices, H, formTolerance(form));
    });
}
