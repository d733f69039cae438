/*
 * Parses a straight-line record into two ends on the plane, then buildGeometry chooses between a
 * four-corner band for widths over 0.01 and a plain segment. End heights change only through
 * setEndHeight or the properties dialog, and buildGeometry must follow each change so the band
 * matches the ends. record and writeVrml read the thick flag and the band set there.
 */
#include "drawing/line3.h"

#include "base/tokenizer.h"
#include "drawing/describe_rows.h"
#include "drawing/line_geometry.h"
#include "drawing/vrml_format.h"
#include "mesh/mesh_vrml.h"
#include "mesh/recorder.h"

Line3::Line3(const std::string& line) : DrawItem(line)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    letter = tokenAt(t, 0);
    setColour(parseInt(tokenAt(t, 1)));
    width = parseFloat(tokenAt(t, 2));
    // Both ends start at height 0; tokens 5 and 8 are not read.
    p1 = {parseFloat(tokenAt(t, 3)), parseFloat(tokenAt(t, 4)), 0.0};
    p2 = {parseFloat(tokenAt(t, 6)), parseFloat(tokenAt(t, 7)), 0.0};
}

double Line3::length()
{
    // Plan length only, leaving the heights out, unlike the dialog's Length row, which uses
    // distance3.
    return std::sqrt((p2.x - p1.x) * (p2.x - p1.x) + (p2.y - p1.y) * (p2.y - p1.y));
}

Point3 Line3::centre()
{
    return midpoint(p1, p2);
}

std::vector<Point3> Line3::bandCorners() const
{
    const double l = distance3(p1, p2);
    // Below 0.01 the direction is unreliable, and the division below would fail at zero length.
    if (l < 0.01)
        return {};
    const double m = width / 2;
    // The unit normal to the left of p1→p2: for p1 (0,0) and p2 (2,0) it is (0,1), so width 1
    // gives corners (0,0.5), (2,0.5), (2,-0.5), (0,-0.5).
    const Point3 n{-(p2.y - p1.y) / l, (p2.x - p1.x) / l, 0.0};
    return {{p1.x + m * n.x, p1.y + m * n.y, p1.z},
            {p2.x + m * n.x, p2.y + m * n.y, p2.z},
            {p2.x - m * n.x, p2.y - m * n.y, p2.z},
            {p1.x - m * n.x, p1.y - m * n.y, p1.z}};
}

void Line3::buildGeometry()
{
    thick = width > 0.01;
    if (thick) {
        const std::vector<Point3> corners = bandCorners();
        if (corners.empty()) {
            // Too short to have a direction: the line shows nothing.
            thick = false;
            return;
        }
        // The old corners are dropped before the new four are added.
        band.paths.clear();
        for (const Point3& c : corners)
            addBandPoint(band, c.x, c.y, c.z);
        return;
    }
}

void Line3::record(gli::Recorder& recorder, const RecordSettings&)
{
    applyColour(recorder);
    if (thick) {
        drawBand(recorder, band, red, green, blue);
        return;
    }
    // A wide line too short to have a direction shows nothing.
    if (width > 0.01)
        return;
    recorder.begin(gli::Primitive::Lines);
    recorder.vertex(p1.x, p1.y, p1.z);
    recorder.vertex(p2.x, p2.y, p2.z);
    recorder.end();
}

void Line3::describe(int number, Point3 offset, const std::string& layerName, bool centimetres,
                     DescribeHost& host)
{
    const double f = unitFactor(centimetres);
    CDescribe dialog;
    dialog.centimetres = centimetres;
    int top = addScaledPointRow(dialog, 0, "Pt 1:", p1, offset, f);
    top = addScaledPointRow(dialog, top, "Pt 2:", p2, offset, f);
    top = dialog.addNumberRow(top, "Length", distance3(p1, p2) * f);
    top = dialog.addNumberRow(top, "Line width", width * f);
    top = dialog.addTextRow(top, "Layer", layerName, 300);
    // The title reads Table Edge when the record's letter starts with Q.
    dialog.setTitle(describeTitle(number, letter.rfind("Q", 0) == 0 ? " Table Edge" : " Straight Line"));
    dialog.pointOffset = offset;
    std::vector<Point3> points{p1, p2};
    dialog.addPointEdits(top, points);
    if (!dialog.show(host))
        return;
    // All three coordinates of both ends come back, so the ends can move in plan as well as in
    // height.
    p1 = points[0];
    p2 = points[1];
    buildGeometry();
}

void Line3::writeVrml(std::ostream& out, double height, bool defined)
{
    if (thick) {
        writeBandShape(out, band, colour, red, green, blue, defined);
        return;
    }
    out << "  Transform { # Line -- " << line << "\n";
    out << "   translation 0 " << vrml::height(height) << " 0\n   children [\n";
    out << "    Shape{\n";
    vrml::colourAppearance(out, colour, red, green, blue, defined, 1.0f / 256.0f, false);
    out << "     geometry IndexedLineSet{\n"
        << "      coord Coordinate {\n       point [\n";
    // A thin line is a two-point IndexedLineSet lifted by height.
    for (const Point3& p : {p1, p2}) {
        out << "        ";
        vrml::point(out, p);
        out << "\n";
    }
    out << "       ]\n      }\n      coordIndex [\n"
        << "       0 1 -1\n"
        << "      ]\n     }\n    }\n"
        << "   ]\n  }\n";
}
