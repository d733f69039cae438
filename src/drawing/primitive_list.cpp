/*
 * Owns a container's primitives in a singly linked list and reads a record body into it, creating
 * one primitive per letter line and passing point lines to the newest primitive. A line that fails
 * to parse becomes a load message, and reading continues. growExtent places each primitive's
 * extent points in the container's frame.
 */
#include "drawing/primitive_list.h"

#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "drawing/bench_work3.h"
#include "drawing/circle3.h"
#include "drawing/curved_line3.h"
#include "drawing/line3.h"
#include "drawing/poly_line3.h"
#include "drawing/placement2d.h"
#include "drawing/text3.h"

PrimitiveList::~PrimitiveList()
{
    // The head is advanced before the item is deleted, so its next pointer is read while the item
    // is still alive.
    while (head_) {
        DrawItem* item = head_;
        head_ = item->next;
        delete item;
    }
}

void PrimitiveList::pushFront(DrawItem* item)
{
    item->next = head_;
    head_ = item;
}

DrawItem* makePrimitive(const std::string& line)
{
    switch (line.empty() ? '\0' : line[0]) {
    case 'A':
        return new CurvedLine3(line);
    case 'B':
        return new BenchWork3(line);
    case 'F':
    case 'Y':
        return new PolyLine3(line);
    case 'G':
        return new Circle3(line);
    case 'L':
    case 'Q':
        return new Line3(line);
    case 'Z':
        return new Text3(line);
    default:
        return nullptr;
    }
}

namespace {

void dispatchBodyLine(const std::string& line, PrimitiveList& primitives, BodyKind kind)
{
    // line is never empty here, because readPrimitiveBody skips empty lines.
    const char letter = line[0];
    // M lines are ignored; D lines are ignored only in a structure, so in a drawing they reach the
    // newest primitive as points.
    if (letter == 'M' || (letter == 'D' && kind == BodyKind::Structure))
        return;
    if (DrawItem* item = makePrimitive(line)) {
        primitives.pushFront(item);
        return;
    }
    DrawItem* newest = primitives.head();
    // Any other line with no point-taking primitive at the head is dropped without a message.
    if (newest && newest->acceptsPoints)
        newest->addPoint(line);
}

} // namespace

void readPrimitiveBody(LayoutStream& in, PrimitiveList& primitives, BodyKind kind, LayoutTables& tables,
                       const char* keyword, int number)
{
    std::string raw;
    while (in.good()) {
        if (!in.readLine(raw))
            break;
        // Leading whitespace is trimmed before the END test, so an indented END also ends the
        // body.
        const std::string line = trimLeft(raw);
        if (line == "END" || line == "END$SEGS")
            break;
        if (line.empty())
            continue;
        try {
            dispatchBodyLine(line, primitives, kind);
        } catch (const ParseError& e) {
            tables.addMessageText(recordMessage(in.lineNumber(), keyword, number, e.what()));
        }
    }
}

void PrimitiveList::growExtent(Extent& box, double originX, double originY, double angle, double lift) const
{
    for (const DrawItem* p = head_; p; p = p->next)
        for (Point3 local : p->extentPoints()) {
            // The lift is added to the local height before the point is placed.
            local.z += lift;
            box.add(placeLocalPoint(local, originX, originY, angle));
        }
}
