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
#include "view/draw_ranges.h"
#include "view/end_marker.h"
#include "view/frustum.h"
#include "view/pick_target.h"
#include "view/scene_program.h"

namespace {

double distance(const Point3& a, const Point3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

constexpr int kGradeFlag = 2;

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
    release(feet);
    farFeet.clear();
    farBodiesSeen = false;
    release(structures);
    release(ends);
    labels.release(released, releasedArrays);
    circles.release(released, releasedArrays);
    layerNumbers.clear();
    layerIndexes.clear();
    owners.clear();
    trackItems.clear();
    trackOwners.clear();
    ownerObjects.clear();
    ownerItems.clear();
    labelledEnds.clear();
    ownerCells.clear();
    feetGroups.clear();
}

void SceneBatches::release(Section& section)
{
    if (section.buffer != 0)
        released.push_back(section.buffer);
    if (section.picks != 0)
        released.push_back(section.picks);
    if (section.indices != 0)
        released.push_back(section.indices);
    if (section.vertexArray != 0)
        releasedArrays.push_back(section.vertexArray);
    section.faces.release(released);
    section.edges.release(released);
    section = Section{};
}

void SceneBatches::deleteReleased()
{

    if (!released.empty())
        glDeleteBuffers(static_cast<GLsizei>(released.size()), released.data());
    released.clear();
    if (!releasedArrays.empty())
        glDeleteVertexArrays(static_cast<GLsizei>(releasedArrays.size()), releasedArrays.data());
    releasedArrays.clear();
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

// What the picking pass draws for an owner's vertices: the number of the
// item it belongs to, 0 (nothing) for end markers.
std::uint32_t SceneBatches::pickNumber(int owner) const
{
    const Owner& o = owners[static_cast<std::size_t>(owner)];
    if (o.mark)
        return 0;
    return static_cast<std::uint32_t>((o.item >= 0 ? o.item : owner) + 1);
}

void SceneBatches::addPieces(Section& section, VertexStore& all, const gli::Geometry& geometry, int owner,
                             int level)
{
    const gli::Vertex* vertices = geometry.vertices.data();
    const std::uint32_t pick = pickNumber(owner);
    owners[static_cast<std::size_t>(owner)].box.add(vertices, vertices + geometry.vertices.size());
    for (const gli::Run& run : geometry.runs) {
        const int first = all.size();
        const int count = all.append(run.kind, vertices + run.first, vertices + run.first + run.count, pick);
        if (count > 0)
            section.pieces.push_back({run.kind, first, count, owner, level});
    }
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
    o.byExtent = part.byExtent;
    o.low = {part.low[0], part.low[1], part.low[2]};
    o.high = {part.high[0], part.high[1], part.high[2]};
    o.box = Box{};
    return addOwner(o);
}

void SceneBatches::addPart(Section& section, VertexStore& all, const gli::DetailPart& part, int owner)
{
    const int index = addPartOwner(part, owner);
    farFeet.add(index, owners[static_cast<std::size_t>(owner)].a, part);
    for (int form = 0; form < gli::kDetailForms; ++form) {
        addPieces(section, all, part.forms[static_cast<std::size_t>(form)], index, form);
    }
    // The item is seen where its parts are (its labels go by it).
    Box& itemBox = owners[static_cast<std::size_t>(owner)].box;
    const Box& partBox = owners[static_cast<std::size_t>(index)].box;
    if (!partBox.empty()) {
        itemBox.add(partBox.low[0], partBox.low[1], partBox.low[2]);
        itemBox.add(partBox.high[0], partBox.high[1], partBox.high[2]);
    }
}

// The item's geometry and its parts drawn by size, each part in its place in
// drawing order.
void SceneBatches::addRecorded(Section& section, VertexStore& all, const gli::Geometry& item,
                               const std::vector<gli::DetailPart>& parts, int owner)
{
    std::size_t next = 0;
    const std::uint32_t pick = pickNumber(owner);
    owners[static_cast<std::size_t>(owner)].box.add(item.vertices.data(),
                                                    item.vertices.data() + item.vertices.size());
    for (const gli::Run& run : item.runs) {
        int start = run.first;
        const int end = run.first + run.count;
        while (start < end) {
            while (next < parts.size() && parts[next].at <= start)
                addPart(section, all, parts[next++], owner);
            const int stop = next < parts.size() && parts[next].at < end ? parts[next].at : end;
            const int first = all.size();
            const int count =
                all.append(run.kind, item.vertices.data() + start, item.vertices.data() + stop, pick);
            if (count > 0)
                section.pieces.push_back({run.kind, first, count, owner, -1});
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
    if (section.buffer == 0)
        return;
    glGenVertexArrays(1, &section.vertexArray);
    glBindVertexArray(section.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, section.buffer);
    SceneProgram::describeVertices();
    section.picks = vertices.uploadPicks();
    glBindBuffer(GL_ARRAY_BUFFER, section.picks);
    SceneProgram::describePicks();
    section.indices = vertices.uploadIndices();
    section.indexCopy = vertices.indexList();
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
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
        ownerItems.resize(owners.size());
        ownerItems[static_cast<std::size_t>(o)] = t;
        item.clear();
        for (auto& level : levels)
            level.clear();
        parts.clear();
        gli::Recorder recorder(item);
        if (owner.detail == Detail::Rails)
            recorder.levels = {&levels[0], &levels[1], &levels[2]};
        recorder.details = &parts;
        t->record(recorder, {flags & ~kGradeFlag, eye, &text, &doc.outlineVertices});
        for (int l = 0; l < 3; ++l)
            addPieces(track, all, levels[l], o, l);
        addRecorded(track, all, item, parts, o);
    }
    upload(track, all);
}

// The groups of far bodies, in a section drawn after the track (they are
// opaque and face up, so their order does not show). Built at the frame
// after one that drew a body in its far form (never at the track's own
// frame), so that uniting the feet keeps out of the way of the first
// picture, and of every picture of a layout never seen from far.
void SceneBatches::buildFarFeet(const OutlineVertices& vertices)
{
    VertexStore all;
    for (FarFeet::Group& group : farFeet.build(vertices)) {
        Owner owner;
        owner.a = owner.b = group.layer;
        owner.detail = Detail::Feet;
        owner.rule = gli::DetailRule::Body;
        owner.size = group.size;
        owner.byExtent = true;
        owner.low = group.low;
        owner.high = group.high;
        owner.centre = {(group.low.x + group.high.x) / 2, (group.low.y + group.high.y) / 2,
                        (group.low.z + group.high.z) / 2};
        const int index = addOwner(owner);
        ownerItems.resize(owners.size());
        addPieces(feet, all, group.fill, index, -1);
        feetGroups.push_back({index, std::move(group.members)});
    }
    upload(feet, all);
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
        ownerItems.resize(owners.size());
        ownerItems[static_cast<std::size_t>(index)] = o;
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
// The joint circles are drawn by their form from shapes held once
// (joint_circles.h), after the rest (markers lie apart from each other, so
// their order does not show); their dots, drawn far away at every joint at
// once, are pieces of the markers' buffer.
void SceneBatches::buildEndMarkers(CRavloViewerDoc& doc, CGL3DText& text, const Point3& eye)
{
    VertexStore all;
    gli::Geometry item;
    std::vector<gli::DetailPart> parts;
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
            labelledEnds.emplace_back(static_cast<int>(i), o);
        if (!firstCircleAt(r, owner.a, owner.b, circlesDrawn))
            continue;
        item.clear();
        parts.clear();
        gli::Recorder recorder(item);
        recorder.details = &parts;
        recorder.color(1, 0, 0);
        drawEndMarker(recorder, r, false, text, eye, true);
        addRecorded(ends, all, item, {}, o);
        for (const gli::DetailPart& part : parts) {
            const int circle = addPartOwner(part, o);
            // Seen while its finest form may be.
            const gli::Geometry& finest = part.forms[0];
            owners[static_cast<std::size_t>(circle)].box.add(finest.vertices.data(),
                                                             finest.vertices.data() + finest.vertices.size());
            circles.add(circle, r.position);
            for (int form = JointCircles::kInstancedForms; form < gli::kDetailForms; ++form)
                addPieces(ends, all, part.forms[static_cast<std::size_t>(form)], circle, form);
        }
    }
    upload(ends, all);
    circles.upload();
}

// The grade labels of every track item and the height labels of the ends,
// with the owners that show them.
void SceneBatches::buildLabels(CRavloViewerDoc& doc, CGL3DText& text, bool centimetres)
{
    labels.release(released, releasedArrays);
    const RecordSettings settings{trackFlags | kGradeFlag, {}, &text, &doc.outlineVertices, true};
    for (std::size_t i = 0; i < trackItems.size(); ++i)
        labels.addItem(*trackItems[i], trackOwners[i], settings);
    const auto& points = doc.tables.endPoints;
    for (const auto& [end, owner] : labelledEnds)
        labels.addEnd(points[static_cast<std::size_t>(end)], owner, text, centimetres);
    labels.upload(text);
    labelsCentimetres = centimetres;
}

void SceneBatches::chooseLevels(const CRavloViewerDoc& doc, const Point3& eye, double pixelScale,
                                double markClearance, bool groups)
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
        else if (!ownerSeen[i])
            continue; // nothing of it is drawn: its level does not matter
        else if (o.detail == Detail::Rails)
            ownerLevel[i] = static_cast<signed char>(detailLevel(distance(eye, o.centre)));
        else if (o.detail == Detail::Part) {
            const double d = o.byExtent ? gli::distanceTo(eye, o.low, o.high) : distance(eye, o.centre);
            const double pixels = d > 0 ? o.size * pixelScale / d : HUGE_VAL;
            const gli::EyeAbove above = o.byExtent ? gli::eyeAbove(eye, o.high) : gli::EyeAbove::No;
            ownerLevel[i] = static_cast<signed char>(gli::detailForm(o.rule, pixels, above));
            farBodiesSeen = farBodiesSeen || (o.rule == gli::DetailRule::Body && ownerLevel[i] == 2);
            if (ownerLevel[i] == 0 && gli::finestDrawnLive(o.rule) &&
                (liveItems.empty() || liveItems.back() != o.item))
                liveItems.push_back(o.item);
            leaveOutFarRails(o, ownerLevel[i]);
        }
    }
    // Picking never draws the groups, so it leaves every body to itself.
    if (groups)
        chooseFarFeet(eye);
}

// A group of far bodies is drawn where every one of its bodies would draw its
// far form, instead of them (and of their rails, which the feet cover).
void SceneBatches::chooseFarFeet(const Point3& eye)
{
    for (const FeetGroup& group : feetGroups) {
        signed char& level = ownerLevel[static_cast<std::size_t>(group.owner)];
        if (level == -2)
            continue;
        const Owner& o = owners[static_cast<std::size_t>(group.owner)];
        const double d = gli::distanceTo(eye, o.low, o.high);
        const double pixels = d > 0 ? o.size * pixelScale / d : HUGE_VAL;
        if (gli::detailForm(o.rule, pixels, gli::eyeAbove(eye, o.high)) != 2) {
            level = -2;
            continue;
        }
        for (int member : group.members) {
            const auto m = static_cast<std::size_t>(member);
            if (ownerLevel[m] == -2)
                continue;
            ownerLevel[m] = kNoForm;
            leaveOutFarRails(owners[m], 2);
        }
    }
}

// A body drawn in its far form (the foot alone) covers the embankment sides
// that the item's rails keep at their far level: the rails draw nothing.
void SceneBatches::leaveOutFarRails(const Owner& part, int form)
{
    if (part.rule != gli::DetailRule::Body || form != 2 || part.item < 0)
        return;
    const auto item = static_cast<std::size_t>(part.item);
    if (owners[item].detail == Detail::Rails && ownerLevel[item] >= 0)
        ownerLevel[item] = kNoRails;
}

// The section's pieces chosen this frame: all its triangles in one call,
// then all its lines in another, which win over triangles at the same depth
// (lines lie on the faces they outline).
void SceneBatches::drawSection(Section& section, SceneProgram& triangles, SceneProgram& lines,
                               bool blendLines)
{
    if (section.vertexArray == 0)
        return;
    DrawRanges& faces = chosenFaces;
    DrawRanges& edges = chosenEdges;
    faces.clear();
    edges.clear();
    for (const Piece& p : section.pieces) {
        const signed char level = ownerLevel[p.owner];
        if (level == -2 || (p.level >= 0 && p.level != level) || !ownerSeen[p.owner])
            continue;
        (p.kind == gli::Kind::Lines ? edges : faces).add(p.first, p.count);
    }
    glBindVertexArray(section.vertexArray);
    // Faces are opaque: blending them would only cost time.
    glDisable(GL_BLEND);
    glUseProgram(triangles.id());
    faces.drawIndexed(section.indexCopy, section.faces, section.indices);
    if (blendLines)
        glEnable(GL_BLEND);
    glUseProgram(lines.id());
    glDepthFunc(GL_LEQUAL);
    edges.drawIndexed(section.indexCopy, section.edges, section.indices);
    glDepthFunc(GL_LESS);
}

// Which owners the frustum may show this frame.
void SceneBatches::boxesInView(const Frustum& frustum)
{
    if (ownerCells.owners() != owners.size()) {
        std::vector<Box> boxes;
        boxes.reserve(owners.size());
        for (const Owner& o : owners)
            boxes.push_back(o.box);
        ownerCells.build(boxes);
    }
    ownerCells.inView(frustum, ownerSeen);
}

void SceneBatches::leaveOutHidden()
{
    for (std::size_t i = 0; i < owners.size(); ++i)
        ownerSeen[i] = ownerSeen[i] && ownerLevel[i] != -2;
}

void SceneBatches::cull(const Frustum& frustum)
{
    boxesInView(frustum);
    leaveOutHidden();
}

void SceneBatches::setTransform(const FloatMatrix& projection, const FloatMatrix& modelView, int w, int h)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += static_cast<double>(projection.m[4 * k + r]) * modelView.m[4 * c + k];
            viewProjection[static_cast<std::size_t>(4 * c + r)] = static_cast<float>(sum);
        }
    width = std::max(1, w);
    height = std::max(1, h);
    pixelScale = gli::pixelsPerUnitAtOne(height, projection.m[5]);
}

// The sections in the scene's shaders, in the frame's transform; lines are smoothed by blending, and face
// culling keeps the triangles' visible sides.
void SceneBatches::drawSections(bool withStructures)
{
    if (!triangleProgram.ready() || !lineProgram.ready())
        return;
    const std::array<float, 16>& matrix = currentMatrix();
    const bool blending = glIsEnabled(GL_BLEND);
    const bool culling = glIsEnabled(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    triangleProgram.use(matrix.data(), width, height);
    lineProgram.use(matrix.data(), width, height);
    drawSection(track, triangleProgram, lineProgram);
    drawSection(feet, triangleProgram, lineProgram);
    if (withStructures)
        drawSection(structures, triangleProgram, lineProgram);
    drawSection(ends, triangleProgram, lineProgram);
    if (shapeTriangles.ready() && shapeLines.ready()) {
        shapeTriangles.use(matrix.data(), width, height);
        shapeLines.use(matrix.data(), width, height);
        circles.draw(
            [this](int owner) { return static_cast<int>(ownerLevel[static_cast<std::size_t>(owner)]); },
            [this](int owner) { return ownerSeen[static_cast<std::size_t>(owner)] != 0; },
            shapeTriangles.id(), shapeLines.id());
    }
    glBindVertexArray(0);
    glUseProgram(0);
    if (!blending)
        glDisable(GL_BLEND);
    if (!culling)
        glDisable(GL_CULL_FACE);
}

void SceneBatches::drawStream(const gli::Geometry& geometry, const StreamState& state)
{
    if (geometry.empty() || !triangleProgram.ready() || !lineProgram.ready())
        return;
    // The vertices and the buffer are kept from frame to frame: a frame's
    // labels run to megabytes, and memory taken afresh each frame costs more
    // than drawing them.
    streamVertices.clear();
    DrawRanges faces, edges;
    for (const gli::Run& run : geometry.runs) {
        const auto first = static_cast<int>(streamVertices.size());
        const gli::Vertex* v = geometry.vertices.data() + run.first;
        appendSceneVertices(streamVertices, run.kind, v, v + run.count);
        const int count = static_cast<int>(streamVertices.size()) - first;
        (run.kind == gli::Kind::Lines ? edges : faces).add(first, count);
    }
    if (streamArray == 0)
        glGenVertexArrays(1, &streamArray);
    if (streamBuffer == 0)
        glGenBuffers(1, &streamBuffer);
    glBindVertexArray(streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVertices.size() * sizeof(SceneVertex)),
                 streamVertices.data(), GL_STREAM_DRAW);
    SceneProgram::describeVertices();
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const std::array<float, 16>& matrix = currentMatrix();
    const bool depth = glIsEnabled(GL_DEPTH_TEST), blending = glIsEnabled(GL_BLEND),
               culling = glIsEnabled(GL_CULL_FACE);
    state.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    if (state.pullForward) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    triangleProgram.use(matrix.data(), width, height);
    triangleProgram.keepAlpha(state.blend);
    faces.drawArrays();
    lineProgram.use(matrix.data(), width, height);
    edges.drawArrays();
    glUseProgram(0);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    depth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (!blending)
        glDisable(GL_BLEND);
    if (!culling)
        glDisable(GL_CULL_FACE);
}

// The labels near the eye, over what is drawn so far.
void SceneBatches::drawLabels(const FrameSettings& settings, const Point3& eye)
{
    if (labels.empty() || !shapeTriangles.ready() || !shapeLines.ready())
        return;
    const std::array<float, 16>& matrix = currentMatrix();
    const LabelBatch::Frame frame{
        eye,   pixelScale, settings.markClearance, (settings.flags & kGradeFlag) != 0, settings.drawGrades,
        matrix};
    const bool culling = glIsEnabled(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    shapeTriangles.use(matrix.data(), width, height);
    shapeLines.use(matrix.data(), width, height);
    labels.draw(
        frame, [this](int owner) { return ownerSeen[static_cast<std::size_t>(owner)] != 0; },
        [this](int owner) { return ownerLevel[static_cast<std::size_t>(owner)] != -2; }, shapeTriangles.id(),
        shapeLines.id());
    glUseProgram(0);
    if (!culling)
        glDisable(GL_CULL_FACE);
}

// The items whose texts show large enough for their fine glyphs draw those
// texts, and nothing else, again.
void SceneBatches::drawLiveParts(const FrameSettings& settings, CGL3DText& text, const Point3& eye)
{
    if (liveItems.empty())
        return;
    gli::Geometry& live = frameGeometry;
    live.clear();
    gli::Recorder recorder(live);
    recorder.finestOnly = true;
    const gli::DetailView view{eye, pixelScale};
    recorder.view = &view;
    const RecordSettings itemSettings{settings.drawTunnels ? DrawTunnels : 0, eye, &text};
    for (int item : liveItems) {
        const auto index = static_cast<std::size_t>(item);
        if (index < ownerObjects.size() && ownerObjects[index])
            ownerObjects[index]->record(recorder, itemSettings);
    }
    drawStream(live, StreamState{});
}

void SceneBatches::prepare(CRavloViewerDoc& doc, const FrameSettings& settings, CGL3DText& text,
                           const Point3& eye, bool picking)
{
    const int flags = settings.flags & ~kGradeFlag;
    if (track.built && (flags != trackFlags || settings.drawTunnels != structuresTunnels))
        invalidate();
    deleteReleased();
    bool built = false;
    if (!track.built) {
        trackFlags = flags;
        buildTrack(doc, flags, text, eye);
        buildEndMarkers(doc, text, eye);
        structuresTunnels = settings.drawTunnels;
        buildLabels(doc, text, settings.useCentimetres);
        built = true;
    } else if (settings.useCentimetres != labelsCentimetres) {
        buildLabels(doc, text, settings.useCentimetres);
    }
    if (!built && !feet.built && farBodiesSeen) {
        buildFarFeet(doc.outlineVertices);
        built = true;
    }
    if (doc.drawStructures && !structures.built) {
        buildStructures(doc, settings.drawTunnels, text);
        built = true;
    }
    rebuilt = rebuilt || built;
    // A line's smoothed width reaches two pixels past the picture's edge.
    const Frustum frustum(currentMatrix(), 4.0 / std::min(width, height));
    boxesInView(frustum);
    chooseLevels(doc, eye, pixelScale, settings.markClearance, !picking);
    leaveOutHidden();
}

void SceneBatches::draw(CRavloViewerDoc& doc, const FrameSettings& settings, CGL3DText& text,
                        const Point3& eye)
{
    prepare(doc, settings, text, eye);
    drawSections(doc.drawStructures);
    if (doc.drawStructures)
        drawLiveParts(settings, text, eye);
    drawLabels(settings, eye);
}

CXBase* SceneBatches::pick(CRavloViewerDoc& doc, const FrameSettings& settings, CGL3DText& text,
                           const Point3& eye, double x, double y)
{
    prepare(doc, settings, text, eye, true);
    if (!trianglePicks.ready() || !linePicks.ready())
        return nullptr;
    std::array<float, 16> projection = currentMatrix();
    // The few pixels around (x, y) fill the pick target.
    const float size = PickTarget::kSize;
    const float sx = static_cast<float>(width) / size, sy = static_cast<float>(height) / size;
    const float tx = static_cast<float>((width - 2 * x) / size);
    const float ty = static_cast<float>((height - 2 * y) / size);
    for (std::size_t c = 0; c < 4; ++c) {
        projection[4 * c] = sx * projection[4 * c] + tx * projection[4 * c + 3];
        projection[4 * c + 1] = sy * projection[4 * c + 1] + ty * projection[4 * c + 3];
    }
    cull(Frustum(projection, 1.0));
    if (!pickTarget.begin())
        return nullptr;
    const bool blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    trianglePicks.use(projection.data(), PickTarget::kSize, PickTarget::kSize);
    linePicks.use(projection.data(), PickTarget::kSize, PickTarget::kSize);
    drawSection(track, trianglePicks, linePicks, false);
    if (doc.drawStructures)
        drawSection(structures, trianglePicks, linePicks, false);
    glBindVertexArray(0);
    glUseProgram(0);
    if (blending)
        glEnable(GL_BLEND);
    const std::uint32_t number = pickTarget.finish();
    const std::size_t owner = number - 1;
    return number != 0 && owner < ownerItems.size() ? ownerItems[owner] : nullptr;
}
