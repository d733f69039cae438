/*
 * Reads a STRUCTURE record's header and body, then serves the structure to the OpenGL recorder,
 * the describe dialog and the VRML export. The constructor parses the header tokens, checks the
 * layer with the tables and reads the primitives into a list. Every other method walks that list
 * from its head along next. Each output places the primitives by the structure's origin and angle.
 * buildGeometry sets the segment count that describe shows, so describe shows 0 until it has run.
 */
#include "drawing/structure.h"

#include <algorithm>
#include <vector>

#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "drawing/container_vrml.h"
#include "drawing/describe_rows.h"
#include "mesh/record_settings.h"
#include "mesh/gl_3d_text.h"
#include "drawing/placement2d.h"
#include "mesh/recorder.h"

namespace {

// A title with tabs as blanks and doubled double quotes as single ones.
std::string titleText(std::string_view quoted)
{
    std::string raw(quoted);
    std::replace(raw.begin(), raw.end(), '\t', ' ');
    return singleQuotes(raw);
}

} // namespace

// Each Structure takes the tables' current itemSerial and advances it, so structures built one
// after another get running sequence numbers.
Structure::Structure(LayoutTables& tables) : CXObj(tables), sequence(tables.itemSerial++) {}

Structure::Structure(const std::string& line, LayoutTables& tables, LayoutStream& in) : Structure(tables)
{
    // Header fields are taken by their position among the blank- or tab-separated tokens.
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    number = parseInt(tokenAt(t, 1));
    layer = parseInt(tokenAt(t, 2));
    scale = tokenAt(t, 6);
    parseInt(tokenAt(t, 7));
    originX = parseDouble(tokenAt(t, 8));
    originY = parseDouble(tokenAt(t, 9));
    angle = parseDouble(tokenAt(t, 11));
    tables.requireLayer(layer);
    // A record without a title token gets an empty title.
    if (t.size() > 12)
        name = titleText(t[12]);
    // The primitive body follows the header line in the stream and is read into this structure's
    // list.
    readPrimitiveBody(in, primitives, BodyKind::Structure, tables, "STRUCTURE", number);
}

void Structure::buildGeometry()
{
    // The count is reset first, so calling this again recounts rather than adds.
    primitiveCount = 0;
    for (DrawItem* p = primitives.head(); p; p = p->next) {
        p->buildGeometry();
        ++primitiveCount;
    }
}

Point3 Structure::centre()
{
    // With no primitives the centre is the structure's origin, placed in layout coordinates.
    DrawItem* newest = primitives.head();
    if (!newest)
        return placeLocalPoint({}, originX, originY, angle);
    const Point3 first = newest->centre();
    double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (DrawItem* p = newest->next; p; p = p->next) {
        const Point3 c = p->centre();
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // The centre is the middle of the box around the primitives' centres, not their average:
    // centres at x 0, 1 and 10 give x 5. Its z is the head primitive's.
    const Point3 local{(minX + maxX) / 2, (minY + maxY) / 2, first.z};
    return placeLocalPoint(local, originX, originY, angle);
}

void Structure::record(gli::Recorder& recorder, const RecordSettings& settings)
{
    // The push and pop keep this translation and rotation from reaching whatever is recorded after
    // the structure; the rotation is about -z.
    recorder.pushMatrix();
    recorder.translate(originX, originY, 0);
    recorder.rotate(angle, 0, 0, -1);
    for (DrawItem* p = primitives.head(); p; p = p->next)
        p->record(recorder, settings);
    // This translation comes after the primitives inside the same frame, so only the title is
    // raised one unit above the origin.
    recorder.translate(0, 0, 1);
    if (settings.text)
        settings.text->drawText(recorder, 0, name);
    recorder.popMatrix();
}

void Structure::describe(bool centimetres, DescribeHost& host)
{
    const double f = unitFactor(centimetres);
    CDescribe dialog;
    dialog.centimetres = centimetres;
    // Lengths are multiplied by the unit factor; the segment count and the name are shown as they
    // are.
    int top = dialog.addNumberRow(0, "Origin: X", originX * f);
    top = dialog.addNumberRow(top - 8, "Y", originY * f);
    top = dialog.addTextRow(top, "Name", name, 300);
    top = dialog.addIntegerRow(top, "# Segments", primitiveCount);
    dialog.setTitle(describeTitle(number, " Structure"));
    // The layer index was checked by requireLayer when the record was read.
    dialog.addTextRow(top, "Layer", tables->layerNames[layer], 300);
    dialog.show(host);
}

std::ostream& Structure::writeVrml(std::ostream& out)
{
    // The frame matches the one writeMesh hands to writeContainerMesh, so the VRML and the mesh
    // place the primitives alike.
    return writeContainerFrame(out, {number, "Structure", name, originX, originY, angle, sequence},
                               primitives, *tables);
}
