#define GL_GLEXT_PROTOTYPES 1
#include "view/scene_batches.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <set>

#include "base/layer_visibility.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"
#include "track/rail_output.h"
#include "track/track_obj.h"
#include "view/end_marker.h"
#include "view/immediate_draw.h"

namespace {

double distance(const Point3& a, const Point3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

constexpr int kGradeFlag = 2;

// The software renderer's work for one call of smooth lines grows with the
// square of its vertices, so merged runs of lines stop at this many.
constexpr int kLineRunVertices = 256;

// Ranges of one kind gathered for one multi-draw call.
struct DrawRun {
    gli::Kind kind = gli::Kind::Triangles;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;

    void flush()
    {
        if (firsts.empty())
            return;
        const auto n = static_cast<GLsizei>(firsts.size());
        switch (kind) {
        case gli::Kind::Triangles:
            glMultiDrawArrays(GL_TRIANGLES, firsts.data(), counts.data(), n);
            break;
        case gli::Kind::Lines:
            glMultiDrawArrays(GL_LINES, firsts.data(), counts.data(), n);
            break;
        case gli::Kind::TwoSided: {
            const bool culling = glIsEnabled(GL_CULL_FACE);
            glDisable(GL_CULL_FACE);
            glMultiDrawArrays(GL_TRIANGLES, firsts.data(), counts.data(), n);
            if (culling)
                glEnable(GL_CULL_FACE);
            break;
        }
        }
        firsts.clear();
        counts.clear();
    }

    void add(gli::Kind k, int first, int count)
    {
        if (k != kind) {
            flush();
            kind = k;
        }
        // Ranges that follow each other in the buffer become one.
        const bool joins = !firsts.empty() && firsts.back() + counts.back() == first;
        if (joins && (k != gli::Kind::Lines || counts.back() + count <= kLineRunVertices))
            counts.back() += count;
        else {
            firsts.push_back(first);
            counts.push_back(count);
        }
    }
};

// The two end records of a joint draw the same circle, shown by the same
// layers (a and b): the second adds nothing to the picture, so it is left
// out. False for such a second circle.
bool firstCircleAt(const EndPoint& r, int a, int b, std::set<std::array<float, 5>>& drawn)
{
    if (r.onTurntable || r.other < 0)
        return true;
    const auto [low, high] = std::minmax(a, b);
    const std::array<float, 5> key{static_cast<float>(r.position.x), static_cast<float>(r.position.y),
                                   static_cast<float>(r.position.z), static_cast<float>(low),
                                   static_cast<float>(high)};
    return drawn.insert(key).second;
}

} // namespace

void SceneBatches::invalidate()
{
    release(track);
    release(structures);
    release(ends);
    layerNumbers.clear();
    layerIndexes.clear();
    owners.clear();
    trackItems.clear();
    trackOwners.clear();
    ownerObjects.clear();
    labelledEnds.clear();
}

void SceneBatches::release(Section& section)
{
    if (section.buffer != 0)
        released.push_back(section.buffer);
    section = Section{};
}

void SceneBatches::deleteReleased()
{
    if (!released.empty())
        glDeleteBuffers(static_cast<GLsizei>(released.size()), released.data());
    released.clear();
}

int SceneBatches::layerIndex(int layer)
{
    const auto [it, added] = layerIndexes.try_emplace(layer, static_cast<int>(layerNumbers.size()));
    if (added)
        layerNumbers.push_back(layer);
    return it->second;
}

int SceneBatches::addOwner(const Owner& owner)
{
    owners.push_back(owner);
    return static_cast<int>(owners.size()) - 1;
}

void SceneBatches::addPieces(Section& section, const gli::Geometry& geometry, int base, int owner, int level)
{
    for (const gli::Run& run : geometry.runs)
        section.pieces.push_back({run.kind, base + run.first, run.count, owner, level});
}

// A part drawn by its size: an owner of its own, shown with the item's
// layers, with one level per form.
int SceneBatches::addPartOwner(const gli::DetailPart& part, int owner)
{
    Owner o = owners[static_cast<std::size_t>(owner)];
    o.item = owner;
    o.detail = Detail::Part;
    o.rule = part.rule;
    o.centre = {part.x, part.y, part.z};
    o.size = part.size;
    return addOwner(o);
}

void SceneBatches::addPart(Section& section, VertexStore& all, const gli::DetailPart& part, int owner)
{
    const int index = addPartOwner(part, owner);
    for (int form = 0; form < gli::kDetailForms; ++form) {
        const gli::Geometry& g = part.forms[static_cast<std::size_t>(form)];
        addPieces(section, g, all.size(), index, form);
        all.append(g.vertices);
    }
}

// The item's geometry and its parts drawn by size, each part in its place in
// drawing order.
void SceneBatches::addRecorded(Section& section, VertexStore& all, const gli::Geometry& item,
                               const std::vector<gli::DetailPart>& parts, int owner)
{
    std::size_t next = 0;
    for (const gli::Run& run : item.runs) {
        int start = run.first;
        const int end = run.first + run.count;
        while (start < end) {
            while (next < parts.size() && parts[next].at <= start)
                addPart(section, all, parts[next++], owner);
            const int stop = next < parts.size() && parts[next].at < end ? parts[next].at : end;
            section.pieces.push_back({run.kind, all.size(), stop - start, owner, -1});
            all.append(item.vertices.data() + start, item.vertices.data() + stop);
            start = stop;
        }
    }
    while (next < parts.size())
        addPart(section, all, parts[next++], owner);
}

void SceneBatches::upload(Section& section, const VertexStore& vertices)
{
    section.built = true;
    section.buffer = vertices.upload();
}

// Every track item in list order. Rails that choose their level keep their
// three levels as pieces of their own, ahead of the rest of the item (the
// rails are drawn first).
void SceneBatches::buildTrack(CRavloViewerDoc& doc, int flags, CGL3DText& text, const Point3& eye)
{
    VertexStore all;
    gli::Geometry item, levels[3];
    std::vector<gli::DetailPart> parts;
    for (CTrackObj* t = doc.trackItems; t; t = t->nextTrack()) {
        trackItems.push_back(t);
        Owner owner;
        owner.a = owner.b = layerIndex(t->layer);
        owner.detail = t->choosesDetailLevel() ? Detail::Rails : Detail::None;
        owner.centre = t->centrePoint;
        const int o = addOwner(owner);
        trackOwners.push_back(o);
        item.clear();
        for (auto& level : levels)
            level.clear();
        parts.clear();
        gli::Recorder recorder(item);
        if (owner.detail == Detail::Rails)
            recorder.levels = {&levels[0], &levels[1], &levels[2]};
        recorder.details = &parts;
        t->record(recorder, {flags & ~kGradeFlag, eye, &text, &doc.outlineVertices});
        for (int l = 0; l < 3; ++l) {
            addPieces(track, levels[l], all.size(), o, l);
            all.append(levels[l].vertices);
        }
        addRecorded(track, all, item, parts, o);
    }
    upload(track, all);
}

void SceneBatches::buildStructures(CRavloViewerDoc& doc, bool drawTunnels, CGL3DText& text)
{
    VertexStore all;
    gli::Geometry item;
    std::vector<gli::DetailPart> parts;
    for (CXObj* o = doc.otherItems; o; o = o->nextOther()) {
        Owner owner;
        owner.a = owner.b = layerIndex(o->layer);
        const int index = addOwner(owner);
        ownerObjects.resize(owners.size());
        ownerObjects[static_cast<std::size_t>(index)] = o;
        item.clear();
        parts.clear();
        gli::Recorder recorder(item);
        recorder.details = &parts;
        o->record(recorder, {drawTunnels ? DrawTunnels : 0, {}, &text});
        addRecorded(structures, all, item, parts, index);
    }
    upload(structures, all);
}

// An end's marker shows while the layer of its owner or of the item on its
// other side is visible (an other side without an item counts as the owner).
// The joint circles come after the rest, grouped by form, so that the
// circles of one form lie side by side and draw in few long runs (markers
// lie apart from each other, so their order does not show).
void SceneBatches::buildEndMarkers(CRavloViewerDoc& doc, CGL3DText& text, const Point3& eye)
{
    VertexStore all;
    gli::Geometry item;
    std::vector<gli::DetailPart> parts, circles;
    std::vector<int> circleOwners;
    std::set<std::array<float, 5>> circlesDrawn;
    const auto& points = doc.tables.endPoints;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const EndPoint& r = points[i];
        const EndMarkerLayers layers = endMarkerLayers(doc.tables, r);
        Owner owner;
        owner.a = layers.known ? layerIndex(layers.owner) : -1;
        owner.b = layers.known ? layerIndex(layers.other) : -1;
        owner.centre = r.position;
        owner.mark = true;
        const int o = addOwner(owner);
        if (owner.a < 0 && owner.b < 0)
            continue;
        if (endHasLabel(r))
            labelledEnds.push_back(static_cast<int>(i));
        if (!firstCircleAt(r, owner.a, owner.b, circlesDrawn))
            continue;
        item.clear();
        parts.clear();
        gli::Recorder recorder(item);
        recorder.details = &parts;
        recorder.color(1, 0, 0);
        drawEndMarker(recorder, r, false, text, eye, true);
        addRecorded(ends, all, item, {}, o);
        for (gli::DetailPart& part : parts) {
            circleOwners.push_back(addPartOwner(part, o));
            circles.push_back(std::move(part));
        }
    }
    for (int form = 0; form < gli::kDetailForms; ++form)
        for (std::size_t c = 0; c < circles.size(); ++c) {
            const gli::Geometry& g = circles[c].forms[static_cast<std::size_t>(form)];
            addPieces(ends, g, all.size(), circleOwners[c], form);
            all.append(g.vertices);
        }
    upload(ends, all);
}

void SceneBatches::chooseLevels(const CRavloViewerDoc& doc, const Point3& eye, double pixelScale,
                                double markClearance)
{
    layerShown.assign(layerNumbers.size(), 0);
    for (std::size_t i = 0; i < layerNumbers.size(); ++i)
        layerShown[i] = ::layerShown(doc.tables, layerNumbers[i]);
    ownerLevel.assign(owners.size(), -1);
    liveItems.clear();
    for (std::size_t i = 0; i < owners.size(); ++i) {
        const Owner& o = owners[i];
        const bool shown = (o.a >= 0 && layerShown[o.a]) || (o.b >= 0 && layerShown[o.b]);
        if (!shown || (o.mark && distance(eye, o.centre) < markClearance))
            ownerLevel[i] = -2;
        else if (o.detail == Detail::Rails)
            ownerLevel[i] = static_cast<signed char>(detailLevel(distance(eye, o.centre)));
        else if (o.detail == Detail::Part) {
            const double d = distance(eye, o.centre);
            const double pixels = d > 0 ? o.size * pixelScale / d : HUGE_VAL;
            ownerLevel[i] = static_cast<signed char>(gli::detailForm(o.rule, pixels));
            if (ownerLevel[i] == 0 && gli::finestDrawnLive(o.rule) &&
                (liveItems.empty() || liveItems.back() != o.item))
                liveItems.push_back(o.item);
        }
    }
}

void SceneBatches::drawSection(const Section& section)
{
    if (section.buffer == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, section.buffer);
    glVertexPointer(3, GL_FLOAT, sizeof(gli::Vertex),
                    reinterpret_cast<const void*>(offsetof(gli::Vertex, x)));
    glColorPointer(4, GL_FLOAT, sizeof(gli::Vertex), reinterpret_cast<const void*>(offsetof(gli::Vertex, r)));
    DrawRun run;
    for (const Piece& p : section.pieces) {
        const signed char level = ownerLevel[p.owner];
        if (level == -2 || (p.level >= 0 && p.level != level))
            continue;
        run.add(p.kind, p.first, p.count);
    }
    run.flush();
}

void SceneBatches::drawLabels(CRavloViewerDoc& doc, const FrameSettings& settings, CGL3DText& text,
                              const Point3& eye)
{
    // Only the labels are kept: everything else goes nowhere.
    gli::Geometry labels;
    gli::Recorder recorder(labels);
    recorder.redirect(nullptr);
    recorder.gradeLabels = &labels;
    const gli::DetailView view{eye, currentPixelsPerUnitAtOne()};
    recorder.view = &view;
    const double clearance = settings.markClearance;
    if (settings.flags & kGradeFlag) {
        RecordSettings labelsOnly{settings.flags, eye, &text, &doc.outlineVertices, true};
        for (std::size_t i = 0; i < trackItems.size(); ++i) {
            const auto o = static_cast<std::size_t>(trackOwners[i]);
            if (ownerLevel[o] != -2 && distance(owners[o].centre, eye) >= clearance)
                trackItems[i]->record(recorder, labelsOnly);
        }
    }
    if (settings.drawGrades) {
        const auto& points = doc.tables.endPoints;
        for (int i : labelledEnds)
            if (distance(points[i].position, eye) < 100 && distance(points[i].position, eye) >= clearance)
                drawEndMarker(recorder, points[i], true, text, eye, settings.useCentimetres);
    }
    drawGeometryImmediate(labels);
}

// The items whose texts show large enough for their fine glyphs draw those
// texts, and nothing else, again.
void SceneBatches::drawLiveParts(const FrameSettings& settings, CGL3DText& text, const Point3& eye)
{
    if (liveItems.empty())
        return;
    gli::Geometry live;
    gli::Recorder recorder(live);
    recorder.finestOnly = true;
    const gli::DetailView view{eye, currentPixelsPerUnitAtOne()};
    recorder.view = &view;
    const RecordSettings itemSettings{settings.drawTunnels ? DrawTunnels : 0, eye, &text};
    for (int item : liveItems) {
        const auto index = static_cast<std::size_t>(item);
        if (index < ownerObjects.size() && ownerObjects[index])
            ownerObjects[index]->record(recorder, itemSettings);
    }
    drawGeometryImmediate(live);
}

void SceneBatches::draw(CRavloViewerDoc& doc, const FrameSettings& settings, CGL3DText& text,
                        const Point3& eye)
{
    const int flags = settings.flags & ~kGradeFlag;
    if (track.built && (flags != trackFlags || settings.drawTunnels != structuresTunnels))
        invalidate();
    deleteReleased();
    bool built = false;
    if (!track.built) {
        buildTrack(doc, flags, text, eye);
        buildEndMarkers(doc, text, eye);
        trackFlags = flags;
        structuresTunnels = settings.drawTunnels;
        built = true;
    }
    if (doc.drawStructures && !structures.built) {
        buildStructures(doc, settings.drawTunnels, text);
        built = true;
    }
    rebuilt = rebuilt || built;
    chooseLevels(doc, eye, currentPixelsPerUnitAtOne(), settings.markClearance);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    drawSection(track);
    if (doc.drawStructures)
        drawSection(structures);
    drawSection(ends);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);

    if (doc.drawStructures)
        drawLiveParts(settings, text, eye);
    drawLabels(doc, settings, text, eye);
}
