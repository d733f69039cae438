/*
 * Drives GltfBuilder over a loaded document to produce a .glb world. It walks the track items and,
 * when structures are drawn, the other items, wrapping each writeMesh in beginItem/endItem so that
 * each becomes one node. It then adds the track-end markers and the optional base plane before
 * writeGlb writes the file. By default, items on hidden layers are skipped and the camera is
 * placed first from the layout bounds. With everyLayer, every item is written while the builder
 * measures what it draws, and the camera, the per-layer markers and the scene extras follow from
 * that.
 */
#include "export/gltf_export.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "base/describe.h"
#include "base/extent.h"
#include "base/layer_visibility.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "base/end_point.h"
#include "export/end_marker_mesh.h"
#include "export/end_markers.h"
#include "export/fit_view.h"
#include "export/gltf_builder.h"
#include "export/replacing_file.h"
#include "export/web_text.h"
#include "mesh/world_materials.h"
#include "track/track_obj.h"

namespace {

// Takes down the title of an item's properties dialog and closes it unread.
class TitleHost : public DescribeHost {
public:
    // Only the title is kept, and the dialog's result is reported as false.
    bool showModal(CDescribe& dialog) override
    {
        title = dialog.title;
        return false;
    }
    std::string title;
};

std::string titleOf(CXBase& item)
{
    TitleHost host;
    item.describe(false, host);
    // An empty dialog title falls back to itemTitle of the item's number.
    return host.title.empty() ? itemTitle(item.number) : host.title;
}

void writeBasePlane(GltfBuilder& sink, const CRavloViewerDoc& doc)
{
    // The colour is read as red in the low byte, then green, then blue, and the same value is used
    // as colour and emissive.
    const unsigned c = doc.basePlaneColor;
    MeshMaterial plane;
    plane.name = "BASE_PLANE";
    plane.colour[0] = plane.emissive[0] = (c & 255) / 256.0f;
    plane.colour[1] = plane.emissive[1] = ((c >> 8) & 255) / 256.0f;
    plane.colour[2] = plane.emissive[2] = ((c >> 16) & 255) / 256.0f;
    // The opacity is a percentage: 40 gives alpha 0.4, which makes the material blend.
    plane.alpha = static_cast<float>(doc.basePlaneOpacity / 100.0);
    const auto& b = doc.tables.bounds;
    const double z = doc.basePlaneLevel;
    sink.beginItem("Base plane", 0, 0);
    // The quad spans the layout's x/y bounds (min at b[0], b[1], max at b[3], b[4]) at the
    // base-plane level.
    sink.face(plane, {{b[0], b[1], z}, {b[3], b[1], z}, {b[3], b[4], z}, {b[0], b[4], z}});
    sink.endItem();
}

// The layers that show an end's marker, each once and in order; none when
// the end has no marker.
std::vector<int> markerLayerSet(const LayoutTables& tables, const EndPoint& r)
{
    const EndMarkerLayers layers = endMarkerLayers(tables, r);
    // An end with unknown layers has no marker.
    if (!layers.known)
        return {};
    if (layers.owner == layers.other)
        return {layers.owner};
    // Sorting makes the two orders, {5,2} and {2,5}, the same group key.
    return {std::min(layers.owner, layers.other), std::max(layers.owner, layers.other)};
}

void writeEndMarkersByLayer(GltfBuilder& builder, const LayoutTables& tables)
{
    // Grouping by layer set gives one "Track ends" node per distinct set, in the map's order.
    std::map<std::vector<int>, std::vector<const EndPoint*>> groups;
    for (const EndPoint& r : tables.endPoints)
        if (std::vector<int> layers = markerLayerSet(tables, r); !layers.empty())
            groups[std::move(layers)].push_back(&r);
    for (const auto& [layers, ends] : groups) {
        builder.beginItemOnLayers("Track ends", 0, layers);
        for (const EndPoint* r : ends)
            writeEndMarkerMesh(builder, *r);
        builder.endItem();
    }
}

void addFitCamera(GltfBuilder& builder, const std::array<double, 6>& bounds)
{
    const FitView view = fitView(bounds);
    builder.addCamera("Fit", view.eye, view.downDegrees, view.fieldOfView);
}

// The box the window frames: the track ends' box and what the items draw
// (their meshes; texts, which have none, are left out).
std::array<double, 6> framedBounds(const LayoutTables& tables, const Extent& drawn)
{
    Extent box = drawn;
    // The ends' box, tables.bounds, is merged only when there are ends. An empty box gives six
    // zeros.
    if (!tables.endPoints.empty())
        box.add(tables.bounds);
    return box.empty ? std::array<double, 6>{} : box.box;
}

// The layers as the layers dialog lists them, and the box the window frames.
tinygltf::Value sceneExtras(const LayoutTables& tables, const std::array<double, 6>& framed)
{
    tinygltf::Value::Array layers;
    for (const auto& [number, name] : tables.layerNames) {
        // Layers are listed in layerNames order. A layer missing from the visible or used tables
        // reads as false.
        const auto visible = tables.layerVisible.find(number);
        const auto used = tables.layersUsed.find(number);
        tinygltf::Value::Object layer;
        layer["number"] = tinygltf::Value(number);
        layer["name"] = tinygltf::Value(utf8Text(name));
        layer["visible"] = tinygltf::Value(visible != tables.layerVisible.end() && visible->second);
        layer["used"] = tinygltf::Value(used != tables.layersUsed.end() && used->second);
        layers.emplace_back(std::move(layer));
    }
    tinygltf::Value::Array bounds;
    for (const double b : framed)
        bounds.emplace_back(std::isfinite(b) ? b : 0.0);
    tinygltf::Value::Object extras;
    extras["layers"] = tinygltf::Value(std::move(layers));
    extras["bounds"] = tinygltf::Value(std::move(bounds));
    return tinygltf::Value(std::move(extras));
}

} // namespace

void writeGltfWorld(std::ostream& out, CRavloViewerDoc& doc, bool colourByLayer)
{
    GltfWorldOptions options;
    options.colourByLayer = colourByLayer;
    writeGltfWorld(out, doc, options);
}

void writeGltfWorld(std::ostream& out, CRavloViewerDoc& doc, const GltfWorldOptions& options)
{
    GltfBuilder builder;
    builder.colourByLayer = options.colourByLayer;
    builder.compact = options.compact;
    const LayoutTables& tables = doc.tables;
    const bool every = options.everyLayer;
    // addCamera adds a node, so by default the camera node comes before every item.
    if (!every)
        addFitCamera(builder, tables.bounds);
    // Measuring covers only the items; it is off again before the markers and the base plane are
    // written.
    builder.measuring = every;
    for (CTrackObj* t = doc.trackItems; t; t = t->nextTrack()) {
        if (!every && !layerShown(tables, t->layer))
            continue;
        builder.beginItem(titleOf(*t), t->number, t->layer);
        t->writeMesh(builder, doc.outlineVertices);
        builder.endItem();
    }
    if (doc.drawStructures)
        for (CXObj* o = doc.otherItems; o; o = o->nextOther()) {
            if (!every && !layerShown(tables, o->layer))
                continue;
            builder.beginItem(titleOf(*o), o->number, o->layer);
            o->writeMesh(builder);
            builder.endItem();
        }
    builder.measuring = false;
    if (every) {
        // A layout without track has no bounds: its camera frames what is drawn.
        const std::array<double, 6> framed = framedBounds(tables, builder.drawnBox);
        // With ends, the camera uses tables.bounds; without any, it uses the measured box.
        addFitCamera(builder, tables.endPoints.empty() ? framed : tables.bounds);
        writeEndMarkersByLayer(builder, tables);
        builder.setSceneExtras(sceneExtras(tables, framed));
    } else {
        // By default, one "Track ends" node at layer 0 holds every shown marker. With none shown
        // it is still written, without a mesh.
        builder.beginItem("Track ends", 0, 0);
        for (const EndPoint& r : tables.endPoints)
            if (endMarkerShown(tables, r))
                writeEndMarkerMesh(builder, r);
        builder.endItem();
    }
    if (doc.showBasePlane)
        writeBasePlane(builder, doc);
    builder.writeGlb(out);
}

VrmlExportResult exportGltf(CRavloViewerDoc& doc, const std::string& targetPath, bool colourByLayer)
{
    VrmlExportResult result;
    ReplacingFile file(targetPath);
    // If the file cannot be opened, nothing is written and its error is returned.
    if (!file.stream()) {
        result.error = file.error();
        return result;
    }
    writeGltfWorld(*file.stream(), doc, colourByLayer);
    // A failed commit leaves the target file as it was and reports the error.
    result.ok = file.commit();
    if (!result.ok)
        result.error = file.error();
    return result;
}
