/*
 * Reads a track item made of a chain of straight and curved pieces and prepares it for drawing.
 * The constructor parses the header and then passes each body line to readBodyLine, which adds
 * pieces (adding to the length) or ends. Before drawing, initDraw gives the pieces heights through
 * assignElevations, builds each piece's meshes and end discs, and merges the pieces' outlines into
 * the item's own. centrePoint is set both by centre(), from the first two ends, and by initDraw,
 * as the mean of all ends.
 */
#include "track/cornu.h"

#include <cmath>
#include <vector>

#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "mesh/gl_messages.h"
#include "track/curved_track.h"
#include "track/joint_outline.h"
#include "track/straight_track.h"

Cornu::Cornu(const std::string& line, LayoutTables& tables, LayoutStream& in)
    : Cornu(line, tables, in, 0.0, "CORNU")
{
}

// The profile is set from the header's scale before the body is read. The length starts at
// startLength so that a derived record can seed it, and addPiece then adds each piece's length to
// it.
Cornu::Cornu(const std::string& line, LayoutTables& tables, LayoutStream& in, double startLength,
             const char* keyword)
    : CTrackObj(tables)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    readHeader(t);
    outline.setProfile(tables.profile(scale));
    length = startLength;
    readBody(in, keyword);
}

Cornu::~Cornu()
{
    destroySegments(segments);
}

void Cornu::readBodyLine(std::string_view line)
{
    if (line.empty())
        return;
    // Only "C" lines and "S" followed by a blank count as pieces, so other records starting with S
    // are not read as straights. Other lines go to isEndLine, and anything it rejects is ignored.
    const char first = line[0];
    if (first == 'C')
        addPiece(new CurvedTrack(std::string(line)));
    else if (first == 'S' && line.size() > 1 && line[1] == ' ')
        addPiece(new StraightTrack(std::string(line)));
    else if (isEndLine(line))
        addEnd(line);
}

// The piece gets its profile before it joins the list, and the item's length grows by the piece's
// length.
void Cornu::addPiece(TurnOutItem* piece)
{
    piece->assignProfile(*tables, scale);
    pushSegment(segments, piece);
    length += piece->length;
}

int Cornu::pieceCount() const
{
    int n = 0;
    for (const TurnOutItem* p = segments; p; p = p->next)
        ++n;
    return n;
}

// Both end arguments are ignored. The floor of 0.001 keeps the result above zero for an empty
// chain or one of no length.
double Cornu::lengthBetween(int, int)
{
    double sum = 0.0;
    for (const TurnOutItem* p = segments; p; p = p->next)
        sum += p->length;
    return sum > 0.001 ? sum : 0.001;
}

Point3 Cornu::centre()
{
    const auto& points = tables->endPoints;
    // With no ends, centrePoint keeps whatever value it last had.
    if (ends.size() >= 2) {
        const Point3& p = points[static_cast<std::size_t>(ends[0])].position;
        const Point3& q = points[static_cast<std::size_t>(ends[1])].position;
        centrePoint = {(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
    } else if (ends.size() == 1) {
        centrePoint = points[static_cast<std::size_t>(ends[0])].position;
    }
    return centrePoint;
}

void Cornu::assignElevations()
{
    if (!segments)
        return;
    // Without two ends the chain lies level at its one end's height (or 0,
    // from the newest piece's start); a chain of no length lies level too.
    Point3 c = segments->start;
    c.z = 0.0;
    double z1 = 0.0;
    if (!ends.empty()) {
        c = tables->endPoints[static_cast<std::size_t>(ends[0])].position;
        z1 = ends.size() >= 2 ? tables->endPoints[static_cast<std::size_t>(ends[1])].position.z : c.z;
    }
    // k is the climb per unit of length. Example: ends at heights 1 and 3 on a chain 40 long give
    // k = 0.05. The finite check turns a NaN or infinite k into a level chain.
    double k = length > 0 ? (z1 - c.z) / length : 0.0;
    if (!std::isfinite(k))
        k = 0.0;

    std::vector<TurnOutItem*> pieces;
    for (TurnOutItem* p = segments; p; p = p->next)
        pieces.push_back(p);
    std::vector<bool> visited(pieces.size(), false);
    double h = c.z;
    auto distance = [&](const Point3& p) {
        return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - h) * (p.z - h);
    };
    // Each pass takes the unvisited piece whose start or end is nearest to the cursor (squared
    // distance, height included), sets that end to h and the far end to h plus length times k, and
    // moves the cursor to the far end. The pieces may therefore be listed in any order and
    // direction. Example: k = 0.05, a piece 10 long entered at h = 1 gets 1.5 at its far end.
    for (std::size_t pass = 0; pass < pieces.size(); ++pass) {
        std::size_t best = pieces.size();
        bool atStart = true;
        double nearest = 0.0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (visited[i])
                continue;
            const double ds = distance(pieces[i]->start), de = distance(pieces[i]->end);
            // The first unvisited piece's start always seeds `best`; comparing each piece's start
            // and then its end means the piece is entered from whichever end is nearer.
            if (best == pieces.size() || ds < nearest) {
                best = i, atStart = true, nearest = ds;
            }
            if (de < nearest) {
                best = i, atStart = false, nearest = de;
            }
        }
        TurnOutItem& p = *pieces[best];
        visited[best] = true;
        Point3& near = atStart ? p.start : p.end;
        Point3& far = atStart ? p.end : p.start;
        near.z = h;
        far.z = h + p.length * k;
        c = far;
        h = far.z;
    }
}

void Cornu::initDraw(OutlineVertices& vertices)
{
    // A chain with no pieces shows a message and draws nothing.
    if (!segments) {
        showGlMessage("Cornu::initDraw(): should only have one track item\n");
        return;
    }
    outline.setProfile(tables->profile(scale));
    const Placement placement = identityPlacement();
    // The heights are set first because updateGrade and buildMeshes read the piece ends.
    assignElevations();
    OutlineMerger merger(vertices, *tables, number);
    const int colour = tables->layerColors[layer];
    for (TurnOutItem* p = segments; p; p = p->next) {
        p->updateGrade();
        p->buildMeshes(placement, vertices, colour);
        merger.addEndDiscs(*p);
    }
    // Merged only after every piece has built its outline, since the merge copies and unites them.
    mergeOutlines(merger);
    for (int e : ends)
        merger.addEndDisc(outline, tables->endPoints[static_cast<std::size_t>(e)].position);
    // Here centrePoint is the mean of all ends, whereas centre() uses only the first two.
    if (!ends.empty()) {
        Point3 sum;
        for (int e : ends) {
            const Point3& q = tables->endPoints[static_cast<std::size_t>(e)].position;
            sum.x += q.x, sum.y += q.y, sum.z += q.z;
        }
        const double n = static_cast<double>(ends.size());
        centrePoint = {sum.x / n, sum.y / n, sum.z / n};
    }
}

// Each of the four polygon sets of the item is the union of that set of all
// its pieces.
void Cornu::mergeOutlines(OutlineMerger& merger)
{
    // Needs a head piece; initDraw returns earlier for an empty chain. The head's outline is
    // copied and each later piece is united into it, set by set.
    copyOutline(segments->outline, outline);
    for (TurnOutItem* p = segments->next; p; p = p->next) {
        merger.unite(outline.footprint, p->outline.footprint);
        merger.unite(outline.clearance, p->outline.clearance);
        merger.unite(outline.embankmentTop, p->outline.embankmentTop);
        merger.unite(outline.embankmentBottom, p->outline.embankmentBottom);
    }
}

void Cornu::takeLayerColour()
{
    outline.setLayerColour(tables->layerColors[layer]);
}
