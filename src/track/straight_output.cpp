// Drawing and VRML output of straight track.
#include <cmath>

#include "base/layout_tables.h"
#include "mesh/mesh_vrml.h"
#include "mesh/mesh_sink.h"
#include "mesh/outline_mesh_sink.h"
#include "mesh/world_materials.h"
#include "mesh/record_settings.h"
#include "mesh/rail_mesh.h"
#include "mesh/recorder.h"
#include "mesh/vrml_dialect.h"
#include "track/rail_output.h"
#include "track/track_outline.h"
#include "track/straight.h"
#include "track/straight_track.h"

namespace {

// Straight-line distance in three dimensions; record uses it to keep grade labels to items whose
// centre is near the eye.
double distance(const Point3& a, const Point3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

} // namespace

// Records nothing until initDraw has built the segment. A pass with gradeLabelsOnly set skips
// rails, body and tunnel and can only add the label.
void Straight::record(gli::Recorder& recorder, const RecordSettings& settings)
{
    if (!segments)
        return;
    const int flags = settings.flags;
    if (!settings.gradeLabelsOnly) {
        const bool byLayer = (flags & ColourByLayer) != 0;
        // Rails under a pixel apart are left out, as far curves leave theirs.
        outline.drawBySize(recorder, *settings.vertices,
                           [&](bool fine) { segments->rails->drawArrays(recorder, fine ? 0 : 2, byLayer); });
        outline.drawBody(recorder, *settings.vertices, byLayer);
        // The tunnel is drawn only for a hidden item (visible == 0) and only while DrawTunnels is
        // set.
        if (visible == 0 && (flags & DrawTunnels))
            outline.drawTunnel(recorder, *settings.vertices);
    }
    // A label shows only within 100 units of the eye and is lifted by the gauge of the item's
    // scale profile.
    if ((flags & DrawGrades) && distance(settings.eye, centrePoint) < 100.0)
        segments->drawGradeLabel(recorder, settings.text, tables->profile(scale).gauge());
}

void Straight::takeLayerColour()
{
    outline.setLayerColour(tables->layerColors[layer]);
}

// An item without a segment still writes an empty Transform. With LOD range [200], the rail group
// is shown nearer than 200 and the empty Shape beyond it. The centre goes out as (x, z, -y)
// because VRML's vertical axis is y.
std::ostream& Straight::writeVrml(std::ostream& out, OutlineVertices& vertices)
{
    out << "\n#________________________________\n";
    out << "Transform { #Straight (T" << number << ")\n";
    out << " children [\n";
    if (segments) {
        const Point3 c = centre();
        out << "LOD { range [200]  center " << c.x << " " << c.z << " " << -c.y << " " << lodLevelsField(out)
            << " [\n";
        out << " Group{children[";
        segments->writeVrml(out, vertices, 0);
        out << " ]\n}";
        out << " Shape{}\n]}\n";
        if (visible == 0)
            writeHidden(out, outline, vertices);
        // embankmentOutline takes the item's sets once adoptSegmentOutline has moved them over,
        // and the segment's own sets before that.
        writeEmbankment(out, "TRACK_EMBANKMENT", embankmentOutline(*this, *segments).embankmentTop,
                        embankmentOutline(*this, *segments).embankmentBottom, vertices);
    }
    out << " ]\n} # (T" << number << ")\n";
    return out;
}

// Unlike writeVrml there is no LOD here, so the rails go out at full detail. The embankment
// material takes the layer colour when the sink colours by layer.
void Straight::writeMesh(MeshSink& sink, OutlineVertices& vertices)
{
    if (!segments)
        return;
    const MeshMaterial bank = embankmentFor(sink.colourByLayer, tables->layerColors[layer]);
    writeRailMesh(sink, *segments->rails, bank);
    if (visible == 0)
        writeHiddenMesh(sink, outline, vertices);
    writeEmbankmentMesh(sink, bank, embankmentOutline(*this, *segments).embankmentTop,
                        embankmentOutline(*this, *segments).embankmentBottom, vertices);
}
