/*
 * Builds a track piece's triangle arrays from its stored cross-sections. For each section in
 * order, appendSection places the rail and embankment templates across the track at the section's
 * point and adds a normal and colours for every template vertex. From the second section on, it
 * joins that section by quads to the section last linked at each of three levels of detail.
 * countJoins applies the same counting to sectionCount and lastLinked as sections are added.
 */
#include "mesh/rail_mesh.h"

#include "base/scale_profile.h"

namespace {

// The rail shades, in single precision: outer side, head, inner side of the
// left rail, then the same for the right rail.
const float kRailShades[6][3] = {{0.2f, 0.2f, 0.4f}, {0.6f, 0.6f, 0.6f}, {0.4f, 0.4f, 0.5f},
                                 {0.4f, 0.4f, 0.5f}, {0.6f, 0.6f, 0.6f}, {0.2f, 0.2f, 0.4f}};
// The embankment shades: lit edges and the darker foot.
const double kBallastShades[4][3] = {
    {0.718, 0.726, 0.684}, {0.558, 0.531, 0.5}, {0.558, 0.531, 0.5}, {0.718, 0.726, 0.684}};

void push(std::vector<double>& array, double x, double y, double z)
{
    array.push_back(x);
    array.push_back(y);
    array.push_back(z);
}

// Moves p sideways by offset along n and up by height along z; with p (10, 0, 3), n (0, 1, 0),
// offset 2 and height -0.5 the point is (10, 2, 2.5).
void pushPoint(std::vector<double>& array, const Point3& p, const Point3& n, double offset, double height)
{
    push(array, p.x + offset * n.x, p.y + offset * n.y, p.z + offset * n.z + height);
}

// The last section joins at every level so each list reaches the end; otherwise level 1 joins when
// s is a multiple of 5 and level 2 when it is a multiple of 10, so s = 5 joins levels 0 and 1 and
// s = 7 only level 0.
bool joinsAtLevel(int level, int section, bool last)
{
    if (level == 0 || last)
        return true;
    return section % (level == 1 ? 5 : 10) == 0;
}

// The two triangles joining the quad at offset j of the section based at a
// to the section based at b.
void addQuad(std::vector<int>& list, int a, int b, int j)
{
    list.insert(list.end(), {a + j, b + j, b + j + 1, a + j, b + j + 1, a + j + 1});
}

void linkRails(std::vector<int>& list, int& linked, int section)
{
    // Section k's rail vertices start at 12k; quads at offsets 0, 2, ..., 10 join the six vertex
    // pairs, one face each, and the duplicated corners between pairs are never bridged.
    const int a = 12 * linked, b = 12 * section;
    for (int i = 0; i < 6; ++i)
        addQuad(list, a, b, 2 * i);
    // Later joins at this level start from here, so coarse levels skip the sections in between.
    linked = section;
}

void linkEmbankment(std::vector<int>& list, int& linked, int section, bool helix)
{
    // Section k's embankment vertices start at 4k; offsets 0 and 2 give the two sides, each from a
    // top edge to a foot.
    const int a = 4 * linked, b = 4 * section;
    if (helix) {
        // The foot between vertices 1 and 2, the top between 3 and 0.
        list.insert(list.end(), {a + 1, b + 1, b + 2, a + 1, b + 2, a + 2});
        list.insert(list.end(), {a + 3, b + 3, b, a + 3, b, a});
    }
    addQuad(list, a, b, 0);
    addQuad(list, a, b, 2);
    linked = section;
}

} // namespace

void RailMesh::Arrays::clear()
{
    // clear keeps each vector's capacity, so rebuilt arrays reuse their room.
    for (std::vector<double>* v :
         {&railVertices, &railNormals, &railColours, &embankmentVertices, &embankmentColours,
          &embankmentLayerColours, &embankmentNormals, &helixFrameVertices})
        v->clear();
    for (int level = 0; level < 3; ++level) {
        railIndices[level].clear();
        embankmentIndices[level].clear();
    }
    helixFrameIndices.clear();
}

void RailMesh::setProfile(const ScaleProfile& profile)
{
    measures_ = {profile.gauge(),
                 profile.railWidth(),
                 profile.railHeight(),
                 profile.embankmentTopWidth() / 2,
                 profile.embankmentBottomWidth() / 2,
                 profile.embankmentHeight()};
    profiled_ = true;
    tubeHalfWidth = profile.tunnelWidth() / 2;
    tubeHeight = profile.tunnelHeight();
}

// Heights run from 0 at the rail top to -r at the foot; the left rail spans -g/2-w to -g/2 and the
// right mirrors it, and each top corner appears twice so side, head and other side get vertices
// and normals of their own.
std::array<RailMesh::TemplatePoint, 12> RailMesh::railTemplate() const
{
    const double g = measures_.gauge, w = measures_.railWidth, r = measures_.railHeight;
    return {{{-g / 2 - w, -r},
             {-g / 2 - w, 0},
             {-g / 2 - w, 0},
             {-g / 2, 0},
             {-g / 2, 0},
             {-g / 2, -r},
             {g / 2, -r},
             {g / 2, 0},
             {g / 2, 0},
             {g / 2 + w, 0},
             {g / 2 + w, 0},
             {g / 2 + w, -r}}};
}

std::array<RailMesh::TemplatePoint, 4> RailMesh::embankmentTemplate() const
{
    // The top edges sit at rail-foot height (-railHeight) and the feet at -embankmentHeight; the
    // positive offset comes first, so vertices 0 and 3 are top edges and 1 and 2 the feet.
    const double top = measures_.halfTop, bottom = measures_.halfBottom, e = measures_.embankmentHeight;
    return {{{top, -measures_.railHeight}, {bottom, -e}, {-bottom, -e}, {-top, -measures_.railHeight}}};
}

void RailMesh::countJoins(int& count, std::array<int, 6>& linked, int flags)
{
    const int s = count;
    // A negative count marks the first section, which has nothing to join and only starts the
    // count at 0; otherwise this section's index is s + 1.
    if (s < 0) {
        count = 0;
        return;
    }
    const bool last = (flags & LastSection) != 0;
    for (int level = 0; level < 3; ++level)
        if (joinsAtLevel(level, s, last)) {
            linked[Rails0 + level] = s + 1;
            linked[Embankment0 + level] = s + 1;
        }
    count = s + 1;
}

void RailMesh::addSection(Point3 p, Point3 n, int flags, int colour)
{
    sections_.push_back({p, n, flags, colour});
    countJoins(sectionCount, lastLinked, flags);
}

RailMesh::Arrays RailMesh::arrays() const
{
    Arrays out;
    buildArrays(out);
    return out;
}

void RailMesh::buildArrays(Arrays& out) const
{
    out.clear();
    const std::size_t n = sections_.size();
    out.railVertices.reserve(profiled_ ? 36 * n : 0);
    out.railNormals.reserve(36 * n);
    out.railColours.reserve(36 * n);
    out.embankmentVertices.reserve(profiled_ ? 12 * n : 0);
    out.embankmentNormals.reserve(12 * n);
    out.embankmentColours.reserve(12 * n);
    out.embankmentLayerColours.reserve(12 * n);
    const std::array<TemplatePoint, 12> rails = railTemplate();
    const std::array<TemplatePoint, 4> embankment = embankmentTemplate();
    // These are the same start values sectionCount and lastLinked have, so the first section only
    // adds vertices and the second joins to section 0.
    int count = -1;
    std::array<int, 6> linked{};
    for (const Section& section : sections_)
        appendSection(out, section, count, linked, rails, embankment);
}

void RailMesh::appendSection(Arrays& out, const Section& section, int& count, std::array<int, 6>& linked,
                             const std::array<TemplatePoint, 12>& rails,
                             const std::array<TemplatePoint, 4>& embankment) const
{
    const int s = count;
    const Point3 p = section.p, n = section.n;
    const bool last = (section.flags & LastSection) != 0;
    const bool helix = (section.flags & HelixTrack) != 0;
    const Point3 minusN{-n.x, -n.y, -n.z};
    const Point3 up{0, 0, 1};

    if (profiled_)
        for (const auto& [offset, height] : rails)
            pushPoint(out.railVertices, p, n, offset, height);
    // The first pair of each rail faces -n, the head pair up and the last pair n, which on both
    // rails points each side away from the rail.
    const Point3 railNormalOrder[6] = {minusN, minusN, up, up, n, n};
    for (int rail = 0; rail < 2; ++rail)
        for (int i = 0; i < 6; ++i) {
            push(out.railNormals, railNormalOrder[i].x, railNormalOrder[i].y, railNormalOrder[i].z);
            push(out.railColours, kRailShades[i][0], kRailShades[i][1], kRailShades[i][2]);
        }

    // The tube's four corners lie at plus and minus tubeHalfWidth across the track, at rail-top
    // height and at tubeHeight above it.
    if (helix) {
        const double R = tubeHalfWidth, U = tubeHeight;
        pushPoint(out.helixFrameVertices, p, n, -R, 0);
        pushPoint(out.helixFrameVertices, p, n, -R, U);
        pushPoint(out.helixFrameVertices, p, n, R, U);
        pushPoint(out.helixFrameVertices, p, n, R, 0);
        // Quads join corners 0-1, 1-2 and 2-3, the two walls and the roof, leaving the floor open;
        // linked[Embankment0] still holds the previous section's index because level 0 links every
        // section and the embankment links are updated only below.
        if (s >= 0)
            for (int i = 0; i < 3; ++i)
                addQuad(out.helixFrameIndices, 4 * linked[Embankment0], 4 * (s + 1), i);
    }

    if (profiled_)
        for (const auto& [offset, height] : embankment)
            pushPoint(out.embankmentVertices, p, n, offset, height);
    const Point3 embankmentNormalOrder[4] = {n, up, n, up};
    const int colour = section.colour;
    for (int i = 0; i < 4; ++i) {
        push(out.embankmentNormals, embankmentNormalOrder[i].x, embankmentNormalOrder[i].y,
             embankmentNormalOrder[i].z);
        push(out.embankmentColours, kBallastShades[i][0], kBallastShades[i][1], kBallastShades[i][2]);
        // For colour 0xFF8000 the three channels come out as 1, about 0.502 and 0.
        push(out.embankmentLayerColours, ((colour >> 16) & 255) / 255.0, ((colour >> 8) & 255) / 255.0,
             (colour & 255) / 255.0);
    }

    if (s < 0) {
        count = 0;
        return;
    }
    // Level 1 thus joins indices 0-1, 1-6, 6-11 and so on, and level 2 joins 0-1, 1-11, 11-21,
    // each also joining to the last section.
    for (int level = 0; level < 3; ++level)
        if (joinsAtLevel(level, s, last))
            linkRails(out.railIndices[level], linked[Rails0 + level], s + 1);
    for (int level = 0; level < 3; ++level)
        if (joinsAtLevel(level, s, last))
            linkEmbankment(out.embankmentIndices[level], linked[Embankment0 + level], s + 1, helix);
    count = s + 1;
}
