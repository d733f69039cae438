/*
 * Maps a record code to the item class that parses it. The constructor gets the record's first
 * line, the tables and the stream, so it can read any further lines of the record. Track classes
 * fill the track pointer and drawing classes fill the other pointer. Any code not matched leaves
 * both pointers null, and the reader then adds no item.
 */
#include "doc/record_factory.h"

#include "base/keywords.h"
#include "drawing/bzrln.h"
#include "drawing/draw.h"
#include "drawing/structure.h"
#include "drawing/xobj.h"
#include "track/curve.h"
#include "track/straight.h"
#include "track/track_obj.h"
#include "track/turnout.h"
#include "track/turntable.h"
#include "track/joint.h"
#include "track/cornu.h"
#include "track/bezier.h"

RecordItem makeRecordItem(int code, const std::string& line, LayoutTables& tables, LayoutStream& in)
{
    RecordItem item;
    // Nothing is caught here: a ParseError from a constructor passes through to loadLayout, which
    // skips the record and adds a message naming its line.
    switch (code) {
    case RecTurnTable:
        item.track = std::make_unique<TurnTable>(line, tables, in);
        break;
    case RecJoint:
        item.track = std::make_unique<Joint>(line, tables, in);
        break;
    case RecCornu:
        item.track = std::make_unique<Cornu>(line, tables, in);
        break;
    case RecBezier:
        item.track = std::make_unique<Bezier>(line, tables, in);
        break;
    case RecStructure:
        item.other = std::make_unique<Structure>(line, tables, in);
        break;
    case RecBzrlin:
        item.other = std::make_unique<Bzrln>(line, tables, in);
        break;
    case RecDraw:
        item.other = std::make_unique<Draw>(line, tables, in);
        break;
    case RecStraight:
        item.track = std::make_unique<Straight>(line, tables, in);
        break;
    case RecCurve:
        item.track = std::make_unique<Curve>(line, tables, in);
        break;
    case RecTurnout:
        item.track = std::make_unique<Turnout>(line, tables, in);
        break;
    // Layers, version and title records never reach this switch, because the reader handles them
    // before calling.
    default:
        break;
    }
    return item;
}
