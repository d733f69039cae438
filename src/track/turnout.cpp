/*
 * Reads a TURNOUT record and builds its geometry. The header gives origin, rotation and an
 * optional title, and body lines give straight and curved pieces and ends. initDraw places the
 * pieces by the record's rotation and origin, fits their heights to the ends mapped back into
 * turnout coordinates, builds their meshes, unites their outlines into the turnout's own, and sets
 * the centre from the ends. describe shows length and grade, taken from the head piece, only for
 * sectional track, which has exactly two ends.
 */
#include "track/turnout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/describe.h"
#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "track/curved_track.h"
#include "track/straight_track.h"
#include "track/track_describe.h"
#include "track/track_outline.h"

namespace {

// The number of the first quoted token of a record line, or -1.
int quotedTokenIndex(const std::string& line)
{
    // Before each token is consumed, the first non-blank character at the tokenizer's position is
    // checked for a quote. Running out of text returns -1.
    LineTokenizer tok(line);
    std::string token;
    for (int i = 0;; ++i) {
        const std::string::size_type at =
            tok.pos() == LineTokenizer::npos ? std::string::npos : line.find_first_not_of(" \t", tok.pos());
        if (at == std::string::npos)
            return -1;
        if (line[at] == '"')
            return i;
        tok.nextToken(token, " \t");
    }
}

} // namespace

// A title at index 11 means the older header and at 12 the newer one. Otherwise, file versions 1
// to 7 count as older. With shift 1, the rotation is read from field 10 and the name from field
// 11.
bool olderHeader(const std::string& line, int fileVersion)
{
    const int title = quotedTokenIndex(line);
    if (title == 11 || title == 12)
        return title == 11;
    return fileVersion >= 1 && fileVersion <= 7;
}

Turnout::Turnout(const std::string& line, LayoutTables& tables, LayoutStream& in) : CTrackObj(tables)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    readHeader(t);
    // The older header has no field between the position and the rotation.
    const std::size_t shift = olderHeader(line, tables.fileVersion) ? 1 : 0;
    originX = parseDouble(tokenAt(t, 8));
    originY = parseDouble(tokenAt(t, 9));
    rotation = parseDouble(tokenAt(t, 11 - shift));
    // A record without a title keeps an empty name.
    if (t.size() > 12 - shift)
        name = t[12 - shift];
    // A small nonzero length, the same floor lengthBetween returns.
    length = 0.001;
    outline.setProfile(tables.profile(scale));
    readBody(in, "TURNOUT");
}

Turnout::~Turnout()
{
    // The turnout owns every piece in its list.
    destroySegments(segments);
}

void Turnout::readBodyLine(std::string_view line)
{
    if (line.empty())
        return;
    switch (line[0]) {
    case 'S':
    case 'C': {
        // 'S' makes a straight piece and 'C' a curved one; every other line, end lines included,
        // goes to the base reader.
        TurnOutItem* piece = line[0] == 'S' ? static_cast<TurnOutItem*>(new StraightTrack(std::string(line)))
                                            : static_cast<TurnOutItem*>(new CurvedTrack(std::string(line)));
        piece->assignProfile(*tables, scale);
        // Each new piece becomes the head, so the head is the last piece read. lengthBetween and
        // describe use that head.
        pushSegment(segments, piece);
        break;
    }
    default:
        CTrackObj::readBodyLine(line);
        break;
    }
}

double Turnout::lengthBetween(int endA, int endB)
{
    // With more than two ends, or no pieces, the result is 0.001. Otherwise it is the head piece's
    // length with 0.001 as its floor.
    if (ends.size() > 2 || !segments)
        return 0.001;
    return segments->length >= 0.001 ? segments->length : 0.001;
}

Placement Turnout::placement() const
{
    // The header describes the rotation as clockwise. Entries 12 and 13 carry the origin, and
    // every entry is narrowed to float.
    const double r = rotation * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    Placement p = identityPlacement();
    p.m[0] = c;
    p.m[1] = -s;
    p.m[4] = s;
    p.m[5] = c;
    p.m[12] = static_cast<float>(originX);
    p.m[13] = static_cast<float>(originY);
    return p;
}

Placement invertPlacement(const Placement& p)
{
    // The upper 2x2 block is a rotation, so its inverse is its transpose; the
    // translation goes back through it.
    Placement q = identityPlacement();
    q.m[0] = p.m[0];
    q.m[1] = p.m[4];
    q.m[4] = p.m[1];
    q.m[5] = p.m[5];
    // The translation is negated and sent back through the transposed rotation; the height offset
    // in entry 14 is simply negated.
    q.m[12] = -(q.m[0] * p.m[12] + q.m[4] * p.m[13]);
    q.m[13] = -(q.m[1] * p.m[12] + q.m[5] * p.m[13]);
    q.m[14] = -p.m[14];
    return q;
}

void Turnout::uniteSegmentOutlines(OutlineVertices& vertices)
{
    // With neither pieces nor ends there is nothing to unite, and the outline keeps its sets.
    if (!segments && ends.empty())
        return;
    try {
        // The head piece's sets seed the union and every later piece is united in. The outline is
        // assigned only after every union succeeds, so a clipper throw leaves it as it was.
        ZPaths sets[4];
        if (segments) {
            const OutlineMesh& first = segments->outline;
            sets[0] = first.footprint;
            sets[1] = first.clearance;
            sets[2] = first.embankmentTop;
            sets[3] = first.embankmentBottom;
            for (TurnOutItem* s = segments->next; s; s = s->next) {
                sets[0] = OutlineMesh::unitePaths(sets[0], s->outline.footprint, vertices);
                sets[1] = OutlineMesh::unitePaths(sets[1], s->outline.clearance, vertices);
                sets[2] = OutlineMesh::unitePaths(sets[2], s->outline.embankmentTop, vertices);
                sets[3] = OutlineMesh::unitePaths(sets[3], s->outline.embankmentBottom, vertices);
            }
        }
        for (int e : ends) {
            const Point3 p = tables->endPoints[static_cast<std::size_t>(e)].position;
            // Each end adds a disc to the clearance only.
            sets[1] = OutlineMesh::unitePaths(sets[1], outline.endDisc(p, vertices, 16), vertices);
        }
        outline.footprint = std::move(sets[0]);
        outline.clearance = std::move(sets[1]);
        outline.embankmentTop = std::move(sets[2]);
        outline.embankmentBottom = std::move(sets[3]);
    } catch (const std::exception& e) {
        reportOutlineFailure(*this, e);
    }
}

void Turnout::initDraw(OutlineVertices& vertices)
{
    const Placement place = placement();
    const Placement inverse = invertPlacement(place);
    std::vector<Point3> local;
    local.reserve(ends.size());
    for (int e : ends) {
        const Point3 p = tables->endPoints[static_cast<std::size_t>(e)].position;
        // Pieces live in turnout coordinates, so each end is mapped back in plan by the inverse
        // while keeping its own height.
        Point3 q = inverse.placePoint({p.x, p.y, 0.0});
        q.z = p.z;
        local.push_back(q);
    }
    for (TurnOutItem* s = segments; s; s = s->next)
        s->fitHeights(local);
    const int colour = tables->layerColors[layer];
    for (TurnOutItem* s = segments; s; s = s->next)
        s->buildMeshes(place, vertices, colour);
    uniteSegmentOutlines(vertices);

    // The centre is the mean of the ends; a turnout without ends sits at its origin.
    if (ends.empty()) {
        centrePoint = {originX, originY, 0.0};
        return;
    }
    Point3 sum;
    for (int e : ends) {
        const Point3& p = tables->endPoints[static_cast<std::size_t>(e)].position;
        sum.x += p.x;
        sum.y += p.y;
        sum.z += p.z;
    }
    const double n = static_cast<double>(ends.size());
    // For example, ends at (0,0,0) and (10,0,2) give a centre of (5,0,1).
    centrePoint = {sum.x / n, sum.y / n, sum.z / n};
}

void Turnout::describe(bool centimetres, DescribeHost& host)
{
    CDescribe dialog;
    dialog.centimetres = centimetres;
    const double f = lengthFactor(dialog);
    int top = addEndRows(dialog, *this);
    // Length is scaled by the unit factor; the grade is a percentage and is not scaled.
    if (isSectional()) {
        dialog.setTitle(itemTitle(number) + " Sectional Track");
        if (segments) {
            top = dialog.addNumberRow(top, "Length", segments->length * f);
            top = dialog.addNumberRow(top, "Grade", segments->grade);
        }
    } else {
        dialog.setTitle(itemTitle(number) + " Turnout");
    }
    top = dialog.addTextRow(top, "Name", name, 300);
    addLayerRow(dialog, top, *this);
    dialog.show(host);
}
