/*
 * Reads a filled circle record (colour, width, radius and plan centre) and outputs it three ways:
 * as triangle fans for the GL recorder, as rows in the properties dialog, and as a VRML
 * IndexedFaceSet. Rim points come from turning the point (radius, 0) repeatedly by a fixed angle,
 * 90 times over.
 */
#include "drawing/circle3.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "base/tokenizer.h"
#include "drawing/describe_rows.h"
#include "drawing/vrml_format.h"
#include "mesh/recorder.h"

Circle3::Circle3(const std::string& line) : DrawItem(line)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    setColour(parseInt(tokenAt(t, 1)));
    width = parseFloat(tokenAt(t, 2));
    radius = parseFloat(tokenAt(t, 3));
    middle = {parseFloat(tokenAt(t, 4)), parseFloat(tokenAt(t, 5))};
}

void Circle3::record(gli::Recorder& recorder, const RecordSettings&)
{
    // The 90 rim points after (radius, 0), each turned on by 4 degrees.
    std::vector<PlanPoint> rim;
    // 2π/90 is 4 degrees per step, so after 90 steps the last rim point lands back at (radius, 0),
    // up to rounding.
    const double step = 2 * std::numbers::pi / 90;
    PlanPoint p{radius, 0.0};
    for (int i = 0; i < 90; ++i) {
        p = {p.x * std::cos(step) - p.y * std::sin(step), p.y * std::cos(step) + p.x * std::sin(step)};
        rim.push_back(p);
    }
    recorder.pushMatrix();
    recorder.translate(middle.x, middle.y, 0);
    recorder.colorUb(red, green, blue, 1);
    // The first fan runs counter-clockwise from (radius, 0). The second fan gives the rim in
    // reverse order, so the disc is covered in both windings.
    recorder.begin(gli::Primitive::TriangleFan);
    recorder.vertex(0, 0, 0);
    recorder.vertex(radius, 0, 0);
    for (const PlanPoint& q : rim)
        recorder.vertex(q.x, q.y, 0);
    recorder.end();
    recorder.begin(gli::Primitive::TriangleFan);
    recorder.vertex(0, 0, 0);
    for (auto q = rim.rbegin(); q != rim.rend(); ++q)
        recorder.vertex(q->x, q->y, 0);
    recorder.vertex(radius, 0, 0);
    recorder.end();
    recorder.popMatrix();
}

void Circle3::describe(int number, Point3 offset, const std::string& layerName, bool centimetres,
                       DescribeHost& host)
{
    const double f = unitFactor(centimetres);
    CDescribe dialog;
    dialog.centimetres = centimetres;
    int top = dialog.addNumberRow(0, "Center: X", (middle.x + offset.x) * f);
    top = dialog.addNumberRow(top - 8, "Y", (middle.y + offset.y) * f);
    top = dialog.addNumberRow(top, "Radius", radius * f);
    dialog.addTextRow(top, "Layer", layerName, 300);
    dialog.setTitle(describeTitle(number, " Filled Circle "));
    dialog.show(host);
}

void Circle3::writeVrml(std::ostream& out, double height, bool defined)
{
    // The record's source line is echoed in a VRML comment. Plan y is negated for the third
    // coordinate, and the disc sits at the height it is given.
    out << "  Transform { # Filled Circle -- " << line << "\n"
        << "   translation " << middle.x << " " << vrml::height(height) << " " << 0.0 - middle.y
        << "\n children [\n"
        << "    Shape{\n";
    // defined tells colourAppearance whether this colour's appearance has already been written,
    // which writeContainerFrame tracks across primitives.
    vrml::colourAppearance(out, colour, red, green, blue, defined, 1.0f / 256.0f, true);
    out << "     geometry IndexedFaceSet{\n      solid FALSE\n"
        << "      coord Coordinate {\n       point [\n";
    const double turn = 0.13962634015954636;
    double x = radius, y = 0.0;
    for (int i = 0; i < 90; ++i) {
        const double nx = x * std::cos(turn) - y * std::sin(turn);
        y = y * std::cos(turn) + x * std::sin(turn);
        x = nx;
        // Each rim point is written twice in a row, so the coordinate list holds 180 entries.
        for (int twice = 0; twice < 2; ++twice) {
            out << "        ";
            vrml::point(out, Point3{x, y, 0.0});
            out << "\n";
        }
    }
    out << "       ]\n      }\n      coordIndex [\n";
    for (int k = 1; k <= 89; ++k)
        out << k << " ";
    out << "      ]\n     }\n    }\n"
        << "   ]\n  }\n";
}
