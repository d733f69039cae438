#include "export/end_marker_mesh.h"

#include <cmath>

#include "base/end_point.h"
#include "mesh/world_materials.h"

namespace {

// A point across the end of r: lateral offset l along the unit vector
// across the track, at height h.
Point3 across(const EndPoint& r, double l, double h)
{
    const double a = r.angle * M_PI / 180.0;
    return {r.position.x - l * std::cos(a), r.position.y + l * std::sin(a), h};
}

void railEndFaces(MeshSink& sink, const EndPoint& r)
{
    const double g2 = r.gauge / 2, w = r.railWidth, z = r.position.z, low = z - r.railHeight;
    sink.face(railMaterial(),
              {across(r, g2, z), across(r, g2, low), across(r, g2 + w, low), across(r, g2 + w, z)});
    sink.face(railMaterial(),
              {across(r, -g2 - w, z), across(r, -g2 - w, low), across(r, -g2, low), across(r, -g2, z)});
}

// A box between two corners in the frame of the end (x across, y along the
// track backwards, z up).
void box(MeshSink& sink, const MeshMaterial& m, const Point3& lo, const Point3& hi)
{
    const Point3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                         {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces)
        sink.face(m, {c[f[0]], c[f[1]], c[f[2]], c[f[3]]});
}

// The buffer stop in the frame of the end: the beam, and the frame of seven
// rows of four points across both rails, with the faces the VRML node gives it.
void bufferStop(MeshSink& sink, const EndPoint& r)
{
    const double g = r.gauge, g2 = g / 2, w = r.railWidth;
    sink.pushPlacement(r.position.x, r.position.y, r.position.z, r.angle);
    // VRML's local (x, y, z) is the plan's (x, -z, y) here.
    box(sink, bumperMaterial(), {-0.9 * g, -0.9 * g, 0.55 * g}, {0.9 * g, -0.5 * g, 0.75 * g});
    const double rows[7][2] = {{0, 0},       {0, 0.1 * g},       {0.6 * g, 0.5 * g}, {0, 0.5 * g},
                               {0, 0.6 * g}, {0.7 * g, 0.6 * g}, {0.7 * g, 0.5 * g}};
    const double side[4] = {-g2 - w, -g2, g2, g2 + w};
    std::vector<Point3> p;
    for (const auto& row : rows)
        for (double x : side)
            p.push_back({x, -row[1], row[0]});
    const std::vector<std::vector<int>> faces = {{0, 4, 8, 12, 16, 20, 24},
                                                 {1, 25, 21, 17, 13, 9, 5},
                                                 {2, 6, 10, 14, 18, 22, 26},
                                                 {3, 27, 23, 19, 15, 11, 7},
                                                 {16, 17, 21, 20},
                                                 {18, 19, 23, 22},
                                                 {4, 5, 9, 8},
                                                 {6, 7, 11, 10},
                                                 {1, 0, 24, 25},
                                                 {3, 2, 26, 27},
                                                 {24, 20, 21, 25},
                                                 {26, 22, 23, 27},
                                                 {13, 12, 8, 9},
                                                 {15, 14, 10, 11}};
    for (const auto& f : faces) {
        std::vector<Point3> face;
        for (int i : f)
            face.push_back(p[i]);
        sink.face(railMaterial(), face);
    }
    sink.popPlacement();
}

} // namespace

void writeEndMarkerMesh(MeshSink& sink, const EndPoint& r)
{
    if (r.other < 0 && !r.onTurntable) {
        const double top = r.position.z - r.railHeight, bottom = r.position.z - r.embankmentHeight;
        sink.face(trackEndMaterial(),
                  {across(r, r.halfTopWidth, top), across(r, -r.halfTopWidth, top),
                   across(r, -r.halfBottomWidth, bottom), across(r, r.halfBottomWidth, bottom)});
        railEndFaces(sink, r);
        bufferStop(sink, r);
    } else if (r.other > 0 && r.onTurntable) {
        railEndFaces(sink, r);
    }
}
