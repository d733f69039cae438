// Drawing, VRML output and properties rows of Cornu and Bezier track.
#include <cmath>
#include <string>

#include "base/layout_tables.h"
#include "mesh/mesh_vrml.h"
#include "mesh/mesh_sink.h"
#include "mesh/outline_mesh_sink.h"
#include "mesh/world_materials.h"
#include "mesh/record_settings.h"
#include "mesh/rail_mesh.h"
#include "mesh/recorder.h"
#include "track/cornu.h"
#include "track/rail_output.h"
#include "track/joint.h"
#include "track/turn_out_item.h"

// Passes drawing only grade labels draw nothing for this item. drawBySize tells the callback
// whether fine detail is wanted, and each piece's rails are drawn at level 0 when it is and 2 when
// it is not. A hidden item (visible == 0) also draws a tunnel when the flags ask for it.
void Cornu::record(gli::Recorder& recorder, const RecordSettings& settings)
{
    if (settings.gradeLabelsOnly)
        return;
    const bool byLayer = (settings.flags & ColourByLayer) != 0;
    // Rails under a pixel apart are left out, as far curves leave theirs.
    outline.drawBySize(recorder, *settings.vertices, [&](bool fine) {
        for (TurnOutItem* p = segments; p; p = p->next)
            if (p->rails)
                p->rails->drawArrays(recorder, fine ? 0 : 2, byLayer);
    });
    outline.drawBody(recorder, *settings.vertices, byLayer);
    if (visible == 0 && (settings.flags & DrawTunnels))
        outline.drawTunnel(recorder, *settings.vertices);
}

// Each piece writes its own VRML inside one Transform tagged with the item number. The hidden
// outline is written once, after the head piece, and every piece adds its own embankment.
std::ostream& Cornu::writeVrml(std::ostream& out, OutlineVertices& vertices)
{
    out << "\n#________________________________\n";
    out << "Transform { # (T" << number << ") Cornu\n";
    out << " children [\n";
    for (TurnOutItem* p = segments; p; p = p->next) {
        p->writeVrml(out, vertices, 0);
        if (p == segments && visible == 0)
            writeHidden(out, outline, vertices);
        writeEmbankment(out, "TRACK_EMBANKMENT", p->outline.embankmentTop, p->outline.embankmentBottom,
                        vertices);
    }
    out << " ]\n} # (T" << number << ")\n";
    return out;
}

void Cornu::fillRows(CDescribe& d) const
{
    // Lengths are held in inches, and 2.54 turns them into centimetres; the grade is left
    // unscaled.
    const double f = d.centimetres ? 2.54 : 1.0;
    int top = addEndPointRows(d, *tables, ends, 0);
    d.setTitle(itemTitle(number) + kindText());
    // Length and grade rows appear only with exactly two ends, and the grade shown is that of the
    // head piece alone.
    if (ends.size() == 2) {
        top = d.addNumberRow(top, "Length", length * f);
        // A chain without pieces, or a piece of no length, has no grade to
        // show: it reads as level.
        const double grade = segments ? segments->grade : 0.0;
        top = d.addNumberRow(top, "Grade", std::isfinite(grade) ? grade : 0.0);
    }
    top = d.addIntegerRow(top, "Segments", pieceCount());
    for (const TurnOutItem* p = segments; p; p = p->next) {
        const bool curve = !p->line.empty() && p->line[0] == 'C';
        top = d.addNumberRow(top, curve ? "Curve L:" : "Straight L:", p->length * f);
        // Each add returns the next row's top: the point rows are raised 5 to sit close under the
        // length row, and the 5 added after p2 leaves a gap before the next piece.
        top = d.addPointRow(top - 5, "p1:", p->start.x * f, p->start.y * f, p->start.z * f);
        top = d.addPointRow(top - 5, "p2:", p->end.x * f, p->end.y * f, p->end.z * f) + 5;
    }
    d.addTextRow(top, "Layer", tables->layerNames[layer], 300);
}

void Cornu::describe(bool centimetres, DescribeHost& host)
{
    CDescribe dialog;
    dialog.centimetres = centimetres;
    fillRows(dialog);
    dialog.show(host);
}

// Keeps the same order as writeVrml: rails where a piece has them, the hidden mesh once with the
// head piece, then each piece's embankment, all in one material taken from the layer colour.
void Cornu::writeMesh(MeshSink& sink, OutlineVertices& vertices)
{
    const MeshMaterial bank = embankmentFor(sink.colourByLayer, tables->layerColors[layer]);
    for (TurnOutItem* p = segments; p; p = p->next) {
        if (p->rails)
            writeRailMesh(sink, *p->rails, bank);
        if (p == segments && visible == 0)
            writeHiddenMesh(sink, outline, vertices);
        writeEmbankmentMesh(sink, bank, p->outline.embankmentTop, p->outline.embankmentBottom, vertices);
    }
}
