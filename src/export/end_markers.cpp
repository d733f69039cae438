/*
 * Writes the VRML nodes that mark a track end: an embankment end face, the two rails' end faces
 * and a buffer stop. AcrossEnd turns the end's angle into a unit vector across the track and
 * writes points offset along it in VRML axes (x, height, -y). writeEndMarker picks which nodes to
 * write from whether the end is joined and whether it lies on a turntable. Each face node opens a
 * Transform and a children list, and ShapeTail closes them along with the shape.
 */
#include "export/end_markers.h"

#include <cmath>

#include "base/end_point.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

const char* const RailShapeHead = "  Shape {\n   appearance USE RAIL \n   geometry IndexedFaceSet{\n"
                                  "    coord Coordinate {\n     point [\n";
// Closes the coordIndex list, the face set, the shape, the children list and the Transform.
const char* const ShapeTail = "    ]\n   }\n  }\n ]\n}\n";

// Writes points across the end of r: lateral offset L from its position along
// the unit vector across the track, at height h, in VRML axes.
class AcrossEnd {
public:
    explicit AcrossEnd(const EndPoint& r) : p_(r.position)
    {
        const double a = r.angle * Pi / 180.0;
        // The unit vector across the track is (-cos a, sin a): at angle 0, a positive offset moves
        // toward -x, and at 90 degrees toward +y.
        ux_ = -std::cos(a);
        uy_ = std::sin(a);
    }

    void put(std::ostream& out, double l, double h) const
    {
        // The plan's y is negated to give VRML's z.
        out << p_.x + l * ux_ << " " << h << " " << -(p_.y + l * uy_);
    }

private:
    Point3 p_;
    double ux_;
    double uy_;
};

} // namespace

void writeEmbankmentEndFace(std::ostream& out, const EndPoint& r)
{
    const AcrossEnd at(r);
    // The face reaches from railHeight below the end's height down to embankmentHeight below it,
    // trapezoidal when the half-widths differ.
    const double top = r.position.z - r.railHeight;
    const double bottom = r.position.z - r.embankmentHeight;
    out << "Transform {children [\n";
    out << "  Shape {\n   appearance USE TRACK_END \n   geometry IndexedFaceSet{\n"
           "    coord Coordinate {\n     point [\n";
    out << "      ";
    at.put(out, r.halfTopWidth, top);
    out << " ";
    at.put(out, -r.halfTopWidth, top);
    out << " ";
    at.put(out, -r.halfBottomWidth, bottom);
    out << " ";
    at.put(out, r.halfBottomWidth, bottom);
    out << "\n     ]\n    }\n    coordIndex [\n";
    out << "     0 1 2 3 -1 -1\n";
    out << ShapeTail;
}

void writeRailEndFaces(std::ostream& out, const EndPoint& r, bool turnedInwards)
{
    const AcrossEnd at(r);
    const double g2 = r.gauge / 2;
    const double w = r.railWidth;
    const double z = r.position.z;
    const double low = z - r.railHeight;
    // Two rectangles, each one rail wide and running from the end's height down to low. With gauge
    // 1 and rail width 0.1, they span x 0.5 to 0.6 and x -0.6 to -0.5 across the track.
    const double points[8][2] = {{g2, z},      {g2, low},      {g2 + w, low}, {g2 + w, z},
                                 {-g2 - w, z}, {-g2 - w, low}, {-g2, low},    {-g2, z}};
    out << "Transform {children [\n" << RailShapeHead << "      ";
    for (int i = 0; i < 8; ++i) {
        if (i > 0)
            out << " ";
        at.put(out, points[i][0], points[i][1]);
    }
    out << "\n     ]\n    }\n    coordIndex [\n";
    // Turned inwards, each quad's points are listed in reverse order, which reverses its winding.
    out << (turnedInwards ? "     0 3 2 1 -1 4 7 6 5 -1\n" : "     0 1 2 3 -1 4 5 6 7 -1\n");
    out << ShapeTail;
}

void writeBufferStop(std::ostream& out, const EndPoint& r)
{
    const double g = r.gauge;
    const double g2 = g / 2;
    const double w = r.railWidth;
    const double a = r.angle * Pi / 180.0;

    // The bumper beam, in a frame placed and turned at the end.
    out << "Transform {\n";
    // The beam's Transform is placed at the end in VRML axes and turned by -a about y. The frame's
    // Transform below is nested inside it, so both share this local frame.
    out << "translation " << r.position.x << " " << r.position.z << " " << -r.position.y << "\n";
    out << " rotation 0 1 0 " << -a << "\n";
    out << " children [\n";
    out << "  Shape {\n   appearance Appearance{material Material{ emissiveColor 0.1 0.1 0.1 "
           "diffuseColor 1 0.2 0.2 transparency 0.0 }}\n";
    out << "   geometry Extrusion {\n";
    // The extrusion's cross-section is scaled by 0.2g and 0.1g, and its spine runs across the
    // track from -0.9g to 0.9g.
    out << "   scale " << 0.2 * g << " " << 0.1 * g << "\n";
    out << "    spine [\n";
    out << "     " << -0.9 * g << " " << 0.65 * g << " " << 0.7 * g << "\n";
    out << "     " << 0.9 * g << " " << 0.65 * g << " " << 0.7 * g << "\n";
    out << "     ]\n";
    out << "   }\n";
    out << "  }\n";

    // The frame of the stop, in the same local frame: seven rows of four
    // points across both rails. Its side faces are the stop's concave
    // profile, so the face set is not convex.
    const double rows[7][2] = {{0, 0},       {0, 0.1 * g},       {0.6 * g, 0.5 * g}, {0, 0.5 * g},
                               {0, 0.6 * g}, {0.7 * g, 0.6 * g}, {0.7 * g, 0.5 * g}};
    // The four x positions are the outer and inner edges of each rail. In each row, row[0] is
    // written as the height and row[1] as the local z.
    const double across[4] = {-g2 - w, -g2, g2, g2 + w};
    out << "Transform {children [\n"
        << "  Shape {\n   appearance USE RAIL \n   geometry IndexedFaceSet{\n    convex FALSE\n"
           "    coord Coordinate {\n     point [\n";
    for (const auto& row : rows) {
        out << "      ";
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                out << "  ";
            out << across[i] << " " << row[0] << " " << row[1];
        }
        out << "\n";
    }
    out << "\n     ]\n    }\n    coordIndex [\n";
    // The first four faces are seven-point side profiles, one per x position (column i takes
    // indices i, i+4, ... i+24); columns 1 and 3 are listed in reverse order.
    out << "     0 4 8 12 16 20 24 -1  1 25 21 17 13 9 5 -1 2 6 10 14 18 22 26 -1 3 27 23 19 15 11 7 -1\n";
    // The remaining quads join pairs of neighbouring points in the outer and inner columns of each
    // rail to close the frame's surfaces.
    out << "     16 17 21 20 -1 18 19 23 22 -1 4 5 9 8 -1 6 7 11 10 -1 1 0 24 25 -1 3 2 26 27 -1";
    out << "     24 20 21 25 -1 26 22 23 27 -1 13 12 8 9 -1 15 14 10 11 -1\n";
    out << ShapeTail;
    // Closes the children list and the Transform of the beam, which hold the frame.
    out << " ]\n}\n";
}

void writeEndMarker(std::ostream& out, const EndPoint& r)
{
    // An open end (other < 0) off a turntable gets the whole marker; a joined end (other > 0) on a
    // turntable gets only rail faces, turned inwards; any other end gets nothing.
    if (r.other < 0 && !r.onTurntable) {
        writeEmbankmentEndFace(out, r);
        writeRailEndFaces(out, r, false);
        writeBufferStop(out, r);
    } else if (r.other > 0 && r.onTurntable) {
        writeRailEndFaces(out, r, true);
    }
}
