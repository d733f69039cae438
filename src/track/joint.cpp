/*
 * Reads a JOINT record and lays it as a single straight piece between its first two ends. initDraw
 * refuses a second call and fewer than two ends. buildPiece then sets the piece's end normals
 * square to the ends' directions, builds its meshes, widens its clearance with discs at both ends
 * and copies that outline to the item. record, writeVrml and writeMesh all go through piece() and
 * do nothing before it exists.
 */
#include "track/joint.h"

#include <cmath>

#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "mesh/gl_messages.h"
#include "mesh/mesh_vrml.h"
#include "mesh/mesh_sink.h"
#include "mesh/outline_mesh_sink.h"
#include "mesh/world_materials.h"
#include "mesh/record_settings.h"
#include "mesh/rail_mesh.h"
#include "mesh/recorder.h"
#include "track/joint_outline.h"
#include "track/rail_output.h"
#include "track/straight_track.h"

Joint::Joint(const std::string& line, LayoutTables& tables, LayoutStream& in) : CTrackObj(tables)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    readHeader(t);
    readBody(in, "JOINT");
}

Joint::~Joint()
{
    destroySegments(segments);
}

StraightTrack* Joint::piece() const
{
    return static_cast<StraightTrack*>(segments);
}

// Indices outside the end table give 0.001, as does a distance at or below 0.001; height is
// ignored.
double Joint::lengthBetween(int endA, int endB)
{
    const auto& ends = tables->endPoints;
    const auto count = static_cast<int>(ends.size());
    if (endA < 0 || endB < 0 || endA >= count || endB >= count)
        return 0.001;
    const Point3& p = ends[static_cast<std::size_t>(endA)].position;
    const Point3& q = ends[static_cast<std::size_t>(endB)].position;
    const double d = std::hypot(p.x - q.x, p.y - q.y);
    return d > 0.001 ? d : 0.001;
}

// Worked: an angle of 0 (north) gives (-1, 0), which points west. For travel north the cross
// product is 0·0 - 1·(-1) = 1, so it is kept; for travel south the cross product is -1, so it
// flips to east. Only the x and y of the travel direction count.
void squaredNormals(const Point3& start, const Point3& end, double angleA, double angleB, Point3& s,
                    Point3& t)
{
    const double a = angleA * M_PI / 180.0;
    const double b = angleB * M_PI / 180.0;
    s = {-std::cos(a), std::sin(a), 0.0};
    t = {-std::cos(b), std::sin(b), 0.0};
    Point3 d{end.x - start.x, end.y - start.y, end.z - start.z};
    const double distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance > 0) {
        d.x /= distance;
        d.y /= distance;
    }
    if (d.x * s.y - d.y * s.x < 0)
        s = {-s.x, -s.y, 0.0};
    if (d.x * t.y - d.y * t.x < 0)
        t = {-t.x, -t.y, 0.0};
}

void Joint::initDraw(OutlineVertices& vertices)
{
    // A second call only shows a message, which keeps one piece per Joint.
    if (segments) {
        showGlMessage("Joint::initDraw(): should only have one track item\n");
        return;
    }
    if (ends.size() < 2) {
        // Nothing to lay; an end alone still gives the item a place.
        if (!ends.empty())
            centrePoint = tables->endPoints[static_cast<std::size_t>(ends[0])].position;
        tables->addMessage(L"Item %d: Easement needs two end points, none drawn ", number);
        return;
    }
    outline.setProfile(tables->profile(scale));
    buildPiece(vertices);
}

void Joint::buildPiece(OutlineVertices& vertices)
{
    // Needs at least two ends, which initDraw checks first.
    const EndPoint& a = tables->endPoints[static_cast<std::size_t>(ends[0])];
    const EndPoint& b = tables->endPoints[static_cast<std::size_t>(ends[1])];
    auto* p = new StraightTrack();
    p->assignProfile(*tables, scale);
    p->setEnds(a.position, b.position);
    const double dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    const double dz = b.position.z - a.position.z;
    // The item's length is the 3D distance, while the piece's length below is the plan distance
    // from lengthBetween.
    length = std::sqrt(dx * dx + dy * dy + dz * dz);
    centrePoint = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2,
                   (a.position.z + b.position.z) / 2};
    // Must follow setEnds, since it reads the start and end that setEnds has just stored.
    squaredNormals(p->start, p->end, a.angle, b.angle, p->startNormal, p->endNormal);
    p->length = lengthBetween(ends[0], ends[1]);
    // A zero plan length is reported, but the piece is still built.
    if (std::hypot(dx, dy) < 0.0001)
        tables->addMessage(L"Item %d: Zero length track found ", number);
    pushSegment(segments, p);
    p->updateGrade();
    p->buildMeshes(identityPlacement(), vertices, tables->layerColors[layer]);
    // The end discs are united into the piece's clearance before copyOutline hands all four
    // outline sets to the item.
    OutlineMerger(vertices, *tables, number).addEndDiscs(*p);
    copyOutline(p->outline, outline);
}

void Joint::takeLayerColour()
{
    outline.setLayerColour(tables->layerColors[layer]);
}

void Joint::record(gli::Recorder& recorder, const RecordSettings& settings)
{
    StraightTrack* p = piece();
    if (!p || settings.gradeLabelsOnly)
        return;
    const bool byLayer = (settings.flags & ColourByLayer) != 0;
    // Rails under a pixel apart are left out, as far curves leave theirs.
    if (p->rails)
        outline.drawBySize(recorder, *settings.vertices,
                           [&](bool fine) { p->rails->drawArrays(recorder, fine ? 0 : 2, byLayer); });
    outline.drawBody(recorder, *settings.vertices, byLayer);
    if (visible == 0 && (settings.flags & DrawTunnels))
        outline.drawTunnel(recorder, *settings.vertices);
}

std::ostream& Joint::writeVrml(std::ostream& out, OutlineVertices& vertices)
{
    out << "\n#________________________________\n";
    out << "Transform { # (T" << number << ") Joint\n";
    out << " children [\n";
    if (StraightTrack* p = piece()) {
        // Only the full-detail rails are written, with no LOD node. The embankment is written
        // whether the item is hidden or not.
        p->writeVrml(out, vertices, 0);
        if (visible == 0)
            writeHidden(out, outline, vertices);
        writeEmbankment(out, "TRACK_EMBANKMENT", p->outline.embankmentTop, p->outline.embankmentBottom,
                        vertices);
    }
    out << " ]\n} # (T" << number << ")\n";
    return out;
}

int addEndPointRows(CDescribe& d, const LayoutTables& tables, const std::vector<int>& ends, int top)
{
    // Positions are scaled by 2.54 when the dialog is in centimetres, the stored values being in
    // inches.
    const double f = d.centimetres ? 2.54 : 1.0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const Point3& p = tables.endPoints[static_cast<std::size_t>(ends[i])].position;
        top = d.addPointRow(top, "Pt " + std::to_string(i + 1) + ":", p.x * f, p.y * f, p.z * f);
    }
    return top;
}

void Joint::fillRows(CDescribe& d) const
{
    const double f = d.centimetres ? 2.54 : 1.0;
    int top = addEndPointRows(d, *tables, ends, 0);
    d.setTitle(itemTitle(number) + " Easment Track");
    // Before initDraw, or without two ends, there is no piece to measure.
    if (const StraightTrack* p = piece()) {
        top = d.addNumberRow(top, "Length", p->length * f);
        top = d.addNumberRow(top, "Grade", p->grade);
    }
    d.addTextRow(top, "Layer", tables->layerNames[layer], 300);
}

void Joint::describe(bool centimetres, DescribeHost& host)
{
    CDescribe dialog;
    dialog.centimetres = centimetres;
    fillRows(dialog);
    dialog.show(host);
}

void Joint::writeMesh(MeshSink& sink, OutlineVertices& vertices)
{
    StraightTrack* p = piece();
    if (!p)
        return;
    const MeshMaterial bank = embankmentFor(sink.colourByLayer, tables->layerColors[layer]);
    if (p->rails)
        writeRailMesh(sink, *p->rails, bank);
    if (visible == 0)
        writeHiddenMesh(sink, outline, vertices);
    writeEmbankmentMesh(sink, bank, p->outline.embankmentTop, p->outline.embankmentBottom, vertices);
}
