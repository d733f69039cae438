/*
 * Reads a DRAW record's header fields and then its body into a primitive list, and passes geometry
 * building, drawing, describing and VRML writing on to those primitives inside the record's
 * placement. record and growExtent both apply the origin, the angle and the same 0.01 drop below
 * the plane.
 */
#include "drawing/draw.h"

#include <vector>

#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "drawing/container_vrml.h"
#include "drawing/placement2d.h"
#include "mesh/recorder.h"

Draw::Draw(const std::string& line, LayoutTables& tables, LayoutStream& in)
    : CXObj(tables), sequence(tables.itemSerial++)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    number = parseInt(tokenAt(t, 1));
    layer = parseInt(tokenAt(t, 2));
    originX = parseDouble(tokenAt(t, 6));
    originY = parseDouble(tokenAt(t, 7));
    angle = parseDouble(tokenAt(t, 9));
    tables.requireLayer(layer);
    readPrimitiveBody(in, primitives, BodyKind::Drawing, tables, "DRAW", number);
}

void Draw::buildGeometry()
{
    for (DrawItem* p = primitives.head(); p; p = p->next)
        p->buildGeometry();
}

Point3 Draw::centre()
{
    Point3 sum;
    int count = 0;
    for (DrawItem* p = primitives.head(); p; p = p->next) {
        const Point3 c = p->centre();
        sum.x += c.x;
        sum.y += c.y;
        sum.z += c.z;
        ++count;
    }
    // An unweighted mean of the primitives' centres, so a small item counts as much as a large
    // one; with no primitives the local origin is placed.
    const Point3 local = count ? Point3{sum.x / count, sum.y / count, sum.z / count} : Point3{};
    return placeLocalPoint(local, originX, originY, angle);
}

void Draw::record(gli::Recorder& recorder, const RecordSettings& settings)
{
    recorder.pushMatrix();
    recorder.translate(originX, originY, -0.01);
    // Rotating about -z turns the contents clockwise seen from above, as placeLocalPoint does for
    // the extent.
    recorder.rotate(angle, 0, 0, -1);
    for (DrawItem* p = primitives.head(); p; p = p->next)
        p->record(recorder, settings);
    recorder.popMatrix();
}

void Draw::describe(bool centimetres, DescribeHost& host)
{
    // The head is the newest primitive, because the list links new items at the front.
    DrawItem* newest = primitives.head();
    if (!newest)
        return;
    newest->describe(number, Point3{originX, originY, 0.0}, tables->layerNames[layer], centimetres, host);
}

std::ostream& Draw::writeVrml(std::ostream& out)
{
    if (primitives.empty())
        return out;
    return writeContainerFrame(out, {number, "DRAW", name, originX, originY, angle, sequence}, primitives,
                               *tables);
}
