// Drawing and VRML output of turnouts and sectional track.
#include <cmath>
#include <numbers>

#include "base/layout_tables.h"
#include "mesh/mesh_vrml.h"
#include "mesh/mesh_sink.h"
#include "mesh/outline_mesh_sink.h"
#include "mesh/world_materials.h"
#include "mesh/rail_mesh.h"
#include "mesh/vrml_dialect.h"
#include "track/rail_output.h"
#include "track/turn_out_item.h"
#include "track/turnout.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"

// Grade labels are drawn only for sectional track, with DrawGrades set, and within 100 units of
// the eye.
void Turnout::record(gli::Recorder& recorder, const RecordSettings& settings)
{
    const Point3& eye = settings.eye;
    const double d = std::sqrt((eye.x - centrePoint.x) * (eye.x - centrePoint.x) +
                               (eye.y - centrePoint.y) * (eye.y - centrePoint.y) +
                               (eye.z - centrePoint.z) * (eye.z - centrePoint.z));
    const int flags = settings.flags;
    const bool byLayer = (flags & ColourByLayer) != 0;
    const bool labels = isSectional() && (flags & DrawGrades) && d < 100.0;
    const double lift = tables->profile(scale).gauge();

    // Pieces are in turnout coordinates, so the recorder translates to the origin and rotates
    // about -z, turning clockwise as placement() does.
    recorder.pushMatrix();
    recorder.translate(originX, originY, 0.0);
    recorder.rotate(rotation, 0.0, 0.0, -1.0);
    for (TurnOutItem* s = segments; s; s = s->next) {
        if (!settings.gradeLabelsOnly)
            s->rails->drawArrays(recorder, 0, byLayer);
        if (labels)
            s->drawGradeLabel(recorder, settings.text, lift);
    }
    recorder.popMatrix();
    if (settings.gradeLabelsOnly)
        return;
    // Body and tunnel are drawn after popMatrix because buildMeshes already placed the outline in
    // layout coordinates.
    outline.drawBody(recorder, *settings.vertices, byLayer);
    if (visible == 0 && (flags & DrawTunnels))
        outline.drawTunnel(recorder, *settings.vertices);
}

void Turnout::takeLayerColour()
{
    outline.setLayerColour(tables->layerColors[layer]);
}

// Embankment and hidden parts go out first, outside the LOD, in layout coordinates. With LOD range
// [100,200] there are three children: high detail nearer than 100, medium up to 200 and low
// beyond. Each child is placed at (originX, 0, -originY) in VRML's y-up axes and turned by r
// radians about -y.
std::ostream& Turnout::writeVrml(std::ostream& out, OutlineVertices& vertices)
{
    const Point3 c = centre();
    const double r = rotation * std::numbers::pi / 180.0;
    out << "\n#________________________________\n";
    out << "# (T" << number << ") " << name << "\n";
    out << "Transform {\n"
        << " children [\n";
    writeEmbankment(out, "TRACK_EMBANKMENT", outline.embankmentTop, outline.embankmentBottom, vertices);
    if (visible == 0)
        writeHidden(out, outline, vertices);
    out << " ]\n}\n";
    out << "LOD { range [100,200]  center " << c.x << " " << c.z << " " << -c.y << " " << lodLevelsField(out)
        << " [\n";
    static const char* const labels[3] = {") High Resolution\n", ") Medium Resolution\n",
                                          ") Low Resolution\n"};
    for (int level = 0; level < 3; ++level) {
        out << "Transform { # (T" << number << labels[level] << " translation " << originX << " 0 "
            << -originY << "\n rotation 0 -1 0 " << r << "\n children [\n";
        for (TurnOutItem* s = segments; s; s = s->next)
            s->writeVrml(out, vertices, level);
        out << " ]\n}\n";
    }
    out << " ]\n} # (T" << number << ")\n";
    return out;
}

// The embankment and hidden parts are written unplaced because they are already in layout
// coordinates. Only the rail meshes sit inside the pushed placement, at full detail, and a piece
// without rails is skipped.
void Turnout::writeMesh(MeshSink& sink, OutlineVertices& vertices)
{
    const MeshMaterial bank = embankmentFor(sink.colourByLayer, tables->layerColors[layer]);
    writeEmbankmentMesh(sink, bank, outline.embankmentTop, outline.embankmentBottom, vertices);
    if (visible == 0)
        writeHiddenMesh(sink, outline, vertices);
    sink.pushPlacement(originX, originY, 0, rotation);
    for (TurnOutItem* s = segments; s; s = s->next)
        if (s->rails)
            writeRailMesh(sink, *s->rails, bank);
    sink.popPlacement();
}
