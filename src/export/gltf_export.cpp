#include "export/gltf_export.h"

#include "base/describe.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "base/end_point.h"
#include "export/end_marker_mesh.h"
#include "export/end_markers.h"
#include "export/fit_view.h"
#include "export/gltf_builder.h"
#include "export/replacing_file.h"
#include "mesh/world_materials.h"
#include "track/track_obj.h"

namespace {

// Takes down the title of an item's properties dialog and closes it unread.
class TitleHost : public DescribeHost {
public:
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
    return host.title.empty() ? itemTitle(item.number) : host.title;
}

bool layerShown(const LayoutTables& tables, int layer)
{
    const auto found = tables.layerVisible.find(layer);
    return found != tables.layerVisible.end() && found->second;
}

void writeBasePlane(GltfBuilder& sink, const CRavloViewerDoc& doc)
{
    const unsigned c = doc.basePlaneColor;
    MeshMaterial plane;
    plane.name = "BASE_PLANE";
    plane.colour[0] = plane.emissive[0] = (c & 255) / 256.0f;
    plane.colour[1] = plane.emissive[1] = ((c >> 8) & 255) / 256.0f;
    plane.colour[2] = plane.emissive[2] = ((c >> 16) & 255) / 256.0f;
    plane.alpha = static_cast<float>(doc.basePlaneOpacity / 100.0);
    const auto& b = doc.tables.bounds;
    const double z = doc.basePlaneLevel;
    sink.beginItem("Base plane", 0, 0);
    sink.face(plane, {{b[0], b[1], z}, {b[3], b[1], z}, {b[3], b[4], z}, {b[0], b[4], z}});
    sink.endItem();
}

} // namespace

void writeGltfWorld(std::ostream& out, CRavloViewerDoc& doc, bool colourByLayer)
{
    GltfBuilder builder;
    builder.colourByLayer = colourByLayer;
    const LayoutTables& tables = doc.tables;
    const FitView view = fitView(tables.bounds);
    builder.addCamera("Fit", view.eye, view.downDegrees, view.fieldOfView);
    for (CTrackObj* t = doc.trackItems; t; t = t->nextTrack()) {
        if (!layerShown(tables, t->layer))
            continue;
        builder.beginItem(titleOf(*t), t->number, t->layer);
        t->writeMesh(builder, doc.outlineVertices);
        builder.endItem();
    }
    if (doc.drawStructures)
        for (CXObj* o = doc.otherItems; o; o = o->nextOther()) {
            if (!layerShown(tables, o->layer))
                continue;
            builder.beginItem(titleOf(*o), o->number, o->layer);
            o->writeMesh(builder);
            builder.endItem();
        }
    builder.beginItem("Track ends", 0, 0);
    for (const EndPoint& r : tables.endPoints)
        if (endMarkerShown(tables, r))
            writeEndMarkerMesh(builder, r);
    builder.endItem();
    if (doc.showBasePlane)
        writeBasePlane(builder, doc);
    builder.writeGlb(out);
}

VrmlExportResult exportGltf(CRavloViewerDoc& doc, const std::string& targetPath, bool colourByLayer)
{
    VrmlExportResult result;
    ReplacingFile file(targetPath);
    if (!file.stream()) {
        result.error = file.error();
        return result;
    }
    writeGltfWorld(*file.stream(), doc, colourByLayer);
    result.ok = file.commit();
    if (!result.ok)
        result.error = file.error();
    return result;
}
