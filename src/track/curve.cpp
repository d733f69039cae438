/*
 * Turns a CURVE record into a centre, a signed radius, a number of helix turns and one angle per
 * end around that centre. lengthBetween and initDraw both work from the clockwise sweep between
 * the first two end angles. initDraw lays one piece, either an arc or, under 2 degrees, a straight
 * piece, and keeps that piece's middle as the item's centre.
 */
#include "track/curve.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/describe.h"
#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "mesh/gl_messages.h"
#include "track/curved_track.h"
#include "track/straight_track.h"
#include "track/track_describe.h"
#include "track/track_outline.h"

namespace {
constexpr double degrees = std::numbers::pi / 180.0;
}

// Worked: due north gives 90 - 90 = 0, due east 90, due south 180 and due west 90 - 180 = -90. A
// point on the centre itself gives atan2(0, 0) = 0 and so 90.
double angleAround(double centreX, double centreY, const Point3& p)
{
    double dx = p.x - centreX;
    double dy = p.y - centreY;
    const double d = std::hypot(dx, dy);
    if (d != 0.0) {
        dx /= d;
        dy /= d;
    }
    return 90.0 - std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

// The centre is read before the body, whose end lines are turned into angles around it.
Curve::Curve(const std::string& line, LayoutTables& tables, LayoutStream& in) : CTrackObj(tables)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    readHeader(t);
    centreX = parseDouble(tokenAt(t, 8));
    centreY = parseDouble(tokenAt(t, 9));
    radius = parseDouble(tokenAt(t, 11));
    turns = parseInt(tokenAt(t, 12));
    readBody(in, "CURVE");
}

Curve::~Curve()
{
    destroySegments(segments);
}

void Curve::readBodyLine(std::string_view line)
{
    if (!isEndLine(line))
        return;
    const int end = addEnd(line);
    endAngles.push_back(
        angleAround(centreX, centreY, tables->endPoints[static_cast<std::size_t>(end)].position));
}

// Both end indices are ignored. Worked: ends at 200 and -60 give d = -260, which is raised to 100;
// with one turn that is 460 degrees, and at radius 10 about 80.3.
double Curve::lengthBetween(int endA, int endB)
{
    if (endAngles.size() < 2)
        return 0.001;
    // The arc's own sweep: clockwise from the first end to the second, also
    // when it passes the west point where the angles wrap from 270 to -90.
    const double d = endAngles[1] - endAngles[0];
    const double turned = (d < 0.0 ? d + 360.0 : d) + 360.0 * turns;
    const double length = static_cast<float>(turned * std::fabs(radius) * degrees);
    return length >= 0.001 ? length : 0.001;
}

// Only the first failing check is reported. d is the raw, possibly negative, difference of the two
// end angles.
bool Curve::canBuild(double d)
{
    if (endAngles.size() < 2) {
        tables->addMessage(L"Item %d: Track needs two endpoints ", number);
        return false;
    }
    if (turns < 0 || turns > maxTurns) {
        tables->addMessage(L"Item %d: Helix turns out of range ", number);
        return false;
    }
    if (!std::isfinite(d) || !std::isfinite(radius) || !std::isfinite(centreX) || !std::isfinite(centreY)) {
        tables->addMessage(L"Item %d: Track position undefined ", number);
        return false;
    }
    // A plain curve needs its ends apart, any curve a radius; a helix of
    // whole turns is built.
    if ((std::fabs(d) < 0.0001 && turns == 0) || std::fabs(radius) < 0.0001) {
        tables->addMessage(L"Item %d: Zero length track found ", number);
        return false;
    }
    return true;
}

// A second call only shows a message, so a Curve owns at most one piece.
void Curve::initDraw(OutlineVertices& vertices)
{
    if (segments) {
        char text[128];
        std::snprintf(text, sizeof text, "Curve::initDraw(): item T%d should only have one track item\n",
                      number);
        showGlMessage(text);
        return;
    }
    const double d = endAngles.size() >= 2 ? endAngles[1] - endAngles[0] : 0.0;
    if (!canBuild(d))
        return;
    // A difference within 0.0001 of zero counts as ends at the same angle, which leaves a helix
    // only its whole turns. Worked: two turns with d = 90 give 810; no turns with d = 1.5 give
    // 1.5, which becomes a straight piece.
    const double dPrime = std::fabs(d) < 0.0001 ? 0.0 : (d < 0.0 ? d + 360.0 : d);
    const double total = 360.0 * turns + dPrime;
    // Under one step of 2 degrees (or no number at all) the curve is built as
    // a straight piece.
    const bool straightPiece = !(total >= 2.0);
    outline.setProfile(tables->profile(scale));

    const Point3 a = tables->endPoints[static_cast<std::size_t>(ends[0])].position;
    const Point3 b = tables->endPoints[static_cast<std::size_t>(ends[1])].position;
    TurnOutItem* piece = nullptr;
    if (straightPiece) {
        auto* straight = new StraightTrack();
        straight->assignProfile(*tables, scale);
        straight->setEnds(a, b);
        straight->length =
            std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
        piece = straight;
    } else {
        auto* arc = new CurvedTrack();
        arc->turns = turns;
        arc->assignProfile(*tables, scale);
        arc->start = a;
        arc->end = b;
        arc->startAngle = endAngles[0];
        arc->centreX = centreX;
        arc->centreY = centreY;
        // The geometry drops the sign of the radius; describe still shows it signed.
        arc->radius = std::fabs(radius);
        arc->sweep = total;
        const Point3 m = arc->pointAt(endAngles[0] + total / 2.0);
        arc->middle.x = m.x;
        arc->middle.y = m.y;
        arc->length = arc->radius * total * degrees;
        piece = arc;
    }
    // For an arc this is the radius times the total sweep in radians, so a helix counts every
    // turn.
    length = piece->length;
    pushSegment(segments, piece);
    piece->updateGrade();
    piece->buildMeshes(identityPlacement(), vertices, tables->layerColors[layer]);
    // A helix takes no outline here. Its output also differs: record draws its frame instead of a
    // tunnel, and writeVrml and writeMesh write no embankment for it.
    if (!isHelix())
        adoptSegmentOutline(*this, *piece, vertices);
    centrePoint = piece->middle;
}

// The length and grade rows appear only after initDraw has built the piece. The grade is not
// scaled by the unit factor.
void Curve::describe(bool centimetres, DescribeHost& host)
{
    CDescribe dialog;
    dialog.centimetres = centimetres;
    const double f = lengthFactor(dialog);
    int top = addEndRows(dialog, *this);
    dialog.setTitle(itemTitle(number) + (turns > 0 ? " Helix Track" : " Curved Track"));
    top = dialog.addNumberRow(top, "Center: X", centreX * f);
    top = dialog.addNumberRow(top - 8, "Y", centreY * f);
    top = dialog.addNumberRow(top, "Radius", radius * f);
    if (turns > 0)
        top = dialog.addIntegerRow(top, "Turns", turns);
    if (segments) {
        top = dialog.addNumberRow(top, "Length", segments->length * f);
        top = dialog.addNumberRow(top, "Grade", segments->grade);
    }
    addLayerRow(dialog, top, *this);
    dialog.show(host);
}
