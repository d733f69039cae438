/*
 * Reads a turntable item from a layout record, sizes its pit and rim from the scale profile, and
 * writes the pit as a VRML face set or as mesh faces. The constructor reads the origin, radius and
 * end lines, then derives pitRadius, rimRadius, rimDepth and pitDepth. initDraw sets height to the
 * mean z of the ends and flags each end. Both writers measure the floor and rim top down from that
 * height, so they place the item at height 0 until initDraw has run.
 */
#include "track/turntable.h"

#include <cmath>
#include <initializer_list>

#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "mesh/mesh_sink.h"
#include "mesh/world_materials.h"

TurnTable::TurnTable(const std::string& line, LayoutTables& tables, LayoutStream& in) : CTrackObj(tables)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    readHeader(t);
    originX = parseDouble(tokenAt(t, 8));
    originY = parseDouble(tokenAt(t, 9));
    radius = parseDouble(tokenAt(t, 11));
    readBody(in, "TURNTABLE");
    // Runs last because it needs the radius just read, and it replaces that radius by its absolute
    // value.
    computeDimensions();
}

// The pit reaches past the rails at the bridge ends; the rim is as wide as the
// embankment's slope. A negative radius describes the same turntable; one
// whose pit would be infinite is read as radius 0.
void TurnTable::computeDimensions()
{
    const ScaleProfile& p = tables->profile(scale);
    radius = std::fabs(radius);
    const double halfGauge = p.gauge() / 2;
    // The pit reaches the rail ends at the bridge's corners: radius 100 and gauge 4 give
    // sqrt(10000 + 4), about 100.02.
    pitRadius = std::sqrt(radius * radius + halfGauge * halfGauge);
    // A NaN radius fails this test as well as an infinite one.
    if (!std::isfinite(pitRadius)) {
        tables->addMessage(L"Item %d: TurnTable radius out of range, taken as 0 ", number);
        radius = 0.0;
        // With radius 0 the square root reduces to the half gauge itself.
        pitRadius = std::fabs(halfGauge);
    }
    // Example: radius 100 with embankment widths 10 at the bottom and 6 at the top puts the rim at
    // 104.
    rimRadius = radius + (p.embankmentBottomWidth() - p.embankmentTopWidth());
    rimDepth = 0.9 * p.railHeight();
    pitDepth = p.embankmentHeight();
}

double TurnTable::lengthBetween(int, int)
{
    // Both end indices are ignored: radius 500 gives 0.5, and radius 0 gives the lower bound
    // 0.001.
    const double d = radius / 1000;
    return d > 0.001 ? d : 0.001;
}

void TurnTable::initDraw(OutlineVertices&)
{
    // Reset first, so that repeated calls average afresh instead of accumulating.
    height = 0.0;
    for (int e : ends) {
        EndPoint& r = tables->endPoints[static_cast<std::size_t>(e)];
        height += r.position.z;
        r.onTurntable = true;
    }
    // With no ends the height stays 0 instead of being divided by zero.
    if (!ends.empty())
        height /= static_cast<double>(ends.size());
}

void TurnTable::fillRows(CDescribe& d) const
{
    const double f = d.centimetres ? 2.54 : 1.0;
    int top = d.addNumberRow(0, "Origin: X", originX * f);
    // The Y and Z rows start 8 above the top returned by the row before them.
    top = d.addNumberRow(top - 8, "Y", originY * f);
    top = d.addNumberRow(top - 8, "Z", height * f);
    top = d.addNumberRow(top, "Diameter", 2 * radius * f);
    top = d.addIntegerRow(top, "# End Pt", static_cast<int>(ends.size()));
    d.setTitle(itemTitle(number) + " TurnTable");
    d.addTextRow(top, "Layer", tables->layerNames[layer], 300);
}

void TurnTable::describe(bool centimetres, DescribeHost& host)
{
    CDescribe dialog;
    dialog.centimetres = centimetres;
    fillRows(dialog);
    dialog.show(host);
}

namespace {

// Rotates a planar offset counter-clockwise by the angle of (c, s).
void rotate(double& u, double& v, double c, double s)
{
    // The old u is held in nu because the new v still needs it.
    const double nu = u * c - v * s;
    v = u * s + v * c;
    u = nu;
}

void writeFace(std::ostream& out, std::initializer_list<int> points)
{
    // The -1 closes one face in the coordIndex list.
    for (int p : points)
        out << p << ' ';
    out << "-1\n";
}

} // namespace

// The pit as one face set: point 0 is the centre of the floor, then for every
// 4-degree step the rim foot, the rim top, the pit edge and the pit foot.
std::ostream& TurnTable::writeVrml(std::ostream& out, OutlineVertices&)
{
    const double floor = height - pitDepth;
    const double top = height - rimDepth;
    out << "\n#________________________________\n";
    out << "Transform { #TurnTable (T" << number << ") " << name << "\n";
    // VRML's y axis points up, so the layout's y is written as -z and every height as y.
    out << " translation " << originX << " 0 " << -originY << "\n children [\n";
    out << "  Shape {\n   appearance USE TURNTABLE\n   geometry IndexedFaceSet{\n    coord Coordinate {\n"
           "     point [\n";
    out << "      0 " << floor << " 0\n";
    const double step = 4.0 * M_PI / 180.0;
    const double c = std::cos(step), s = std::sin(step);
    // Each circle starts at angle 0 and is rotated before its first point is written, so step 1
    // lies at 4 degrees and step 90 back at 0.
    double u = rimRadius, v = 0.0, p = pitRadius, q = 0.0;
    for (int k = 1; k <= 90; ++k) {
        rotate(u, v, c, s);
        rotate(p, q, c, s);
        out << "      " << u << ' ' << floor << ' ' << -v << '\n';
        out << "      " << u << ' ' << top << ' ' << -v << '\n';
        out << "      " << p << ' ' << top << ' ' << -q << '\n';
        out << "      " << p << ' ' << floor << ' ' << -q << '\n';
    }
    out << "     ]\n    }\n    coordIndex [\n";
    for (int k = 1; k <= 89; ++k) {
        // Step k's rim foot has index 4k-3, and the next step's points sit 4 further on, so k = 1
        // joins points 1 to 4 with points 5 to 8.
        const int b = 4 * k - 3;
        writeFace(out, {b, b + 4, b + 5, b + 1});
        writeFace(out, {b + 1, b + 5, b + 6, b + 2});
        writeFace(out, {b + 2, b + 6, b + 7, b + 3});
        // The pit floor triangle here and the rim's underside triangle below both fan from centre
        // point 0.
        writeFace(out, {b + 7, 0, b + 3});
        writeFace(out, {b, 0, b + 4});
    }
    // Step 90 (points 357 to 360) is joined back to step 1.
    writeFace(out, {357, 1, 2, 358});
    writeFace(out, {358, 2, 3, 359});
    writeFace(out, {359, 3, 4, 360});
    writeFace(out, {4, 0, 360});
    writeFace(out, {357, 0, 1});
    out << "    ]\n   }\n  }\n";
    out << " ]\n} # (T" << number << ")\n";
    return out;
}

void TurnTable::writeMesh(MeshSink& sink, OutlineVertices&)
{
    const double floor = height - pitDepth;
    const double top = height - rimDepth;
    const double step = 4.0 * M_PI / 180.0;
    const double c = std::cos(step), s = std::sin(step);
    // The rim and pit circles at every fourth degree, counter-clockwise from east.
    std::vector<Point3> rimFloor, rimTop, pitTop, pitFloor;
    // Unlike the VRML points, these keep the layout's x, y and z, with z up.
    double u = rimRadius, v = 0.0, p = pitRadius, q = 0.0;
    for (int k = 1; k <= 90; ++k) {
        rotate(u, v, c, s);
        rotate(p, q, c, s);
        rimFloor.push_back({u, v, floor});
        rimTop.push_back({u, v, top});
        pitTop.push_back({p, q, top});
        pitFloor.push_back({p, q, floor});
    }
    const Point3 middle{0, 0, floor};
    // The points are relative to the origin; this push places them there and the matching pop
    // undoes it.
    sink.pushPlacement(originX, originY, 0, 0);
    for (int k = 0; k < 90; ++k) {
        // n wraps step 89 to step 0, which closes the ring without separate closing faces.
        const int n = (k + 1) % 90;
        sink.face(turntableMaterial(), {rimFloor[k], rimFloor[n], rimTop[n], rimTop[k]});
        sink.face(turntableMaterial(), {rimTop[k], rimTop[n], pitTop[n], pitTop[k]});
        sink.face(turntableMaterial(), {pitTop[k], pitTop[n], pitFloor[n], pitFloor[k]});
        sink.face(turntableMaterial(), {pitFloor[n], middle, pitFloor[k]});
        sink.face(turntableMaterial(), {rimFloor[k], middle, rimFloor[n]});
    }
    sink.popPlacement();
}
