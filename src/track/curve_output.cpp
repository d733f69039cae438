// Drawing and VRML output of curved and helix track.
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
#include "track/curve.h"
#include "track/rail_output.h"
#include "track/track_outline.h"
#include "track/turn_out_item.h"

// Draws nothing before initDraw has built the piece. The distance from the eye to the item's
// centre limits grade labels to within 100 units. With gradeLabelsOnly set, the rails, body and
// tunnel are all skipped and only the label can be drawn.
void Curve::record(gli::Recorder& recorder, const RecordSettings& settings)
{
    if (!segments)
        return;
    const Point3& eye = settings.eye;
    const double d = std::sqrt((eye.x - centrePoint.x) * (eye.x - centrePoint.x) +
                               (eye.y - centrePoint.y) * (eye.y - centrePoint.y) +
                               (eye.z - centrePoint.z) * (eye.z - centrePoint.z));
    const int flags = settings.flags;
    if (!settings.gradeLabelsOnly) {
        const bool byLayer = (flags & ColourByLayer) != 0;
        // Curves always draw the level-0 rail arrays, whatever the distance.
        segments->rails->drawArrays(recorder, 0, byLayer);
        outline.drawBody(recorder, *settings.vertices, byLayer);
        // Hidden track (visible == 0) gets a helix frame or a tunnel only when DrawTunnels is set.
        if (visible == 0 && (flags & DrawTunnels)) {
            if (isHelix())
                segments->rails->drawHelixFrame(recorder);
            else
                outline.drawTunnel(recorder, *settings.vertices);
        }
    }
    if ((flags & DrawGrades) && d < 100.0)
        segments->drawGradeLabel(recorder, settings.text, tables->profile(scale).gauge());
}

void Curve::takeLayerColour()
{
    outline.setLayerColour(tables->layerColors[layer]);
}

// Writes one Transform per item. When a piece exists, the Transform holds an LOD node that
// switches at 100 and 200 between the piece's three detail levels, centred on centre() written as
// x, z, -y like the shapes' vertices. Hidden items add a helix frame or hidden shapes, and only a
// plain curve adds an embankment.
std::ostream& Curve::writeVrml(std::ostream& out, OutlineVertices& vertices)
{
    out << "\n#________________________________\n";
    out << "Transform { #Curve (T" << number << ")\n";
    out << " children [\n";
    if (segments) {
        const Point3 c = centre();
        out << " LOD { range [100,200]  center " << c.x << " " << c.z << " " << -c.y << " "
            << lodLevelsField(out) << " [\n";
        out << "  Group{children[ #High resolution\n";
        segments->writeVrml(out, vertices, 0);
        out << "  ]}\n";
        out << "  Group{children[ #Medium resolution\n";
        segments->writeVrml(out, vertices, 1);
        out << "  ]}\n";
        out << "  Group{children[ #Low resolution\n";
        segments->writeVrml(out, vertices, 2);
        out << "  ]}\n";
        out << " ]\n }\n";
        if (visible == 0) {
            if (isHelix())
                writeHelixFrame(out, *segments->rails);
            else
                writeHidden(out, outline, vertices);
        }
        if (!isHelix())
            writeEmbankment(out, "TRACK_EMBANKMENT", embankmentOutline(*this, *segments).embankmentTop,
                            embankmentOutline(*this, *segments).embankmentBottom, vertices);
    }
    out << " ]\n} # (T" << number << ")\n";
    return out;
}

// Follows the same split as writeVrml, but at full detail only. The embankment material comes from
// embankmentFor, given the sink's colourByLayer and the layer's colour.
void Curve::writeMesh(MeshSink& sink, OutlineVertices& vertices)
{
    if (!segments)
        return;
    const MeshMaterial bank = embankmentFor(sink.colourByLayer, tables->layerColors[layer]);
    writeRailMesh(sink, *segments->rails, bank);
    if (visible == 0) {
        if (isHelix())
            writeHelixFrameMesh(sink, *segments->rails);
        else
            writeHiddenMesh(sink, outline, vertices);
    }
    if (!isHelix())
        writeEmbankmentMesh(sink, bank, embankmentOutline(*this, *segments).embankmentTop,
                            embankmentOutline(*this, *segments).embankmentBottom, vertices);
}
