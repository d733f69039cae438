/*
 * Reads the parts of a track record that every item shares: header fields, body lines up to an end
 * marker, and end lines registered with the layout tables. It also grows a box by a list of
 * pieces. readHeader must run before addEnd, because addEnd uses the number and scale the header
 * sets.
 */
#include "track/track_obj.h"

#include <cwchar>

#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "track/turn_out_item.h"

void CTrackObj::readHeader(const TokenViews& t)
{
    number = parseInt(tokenAt(t, 1));
    layer = parseInt(tokenAt(t, 2));
    // Fields 3 to 5 are not read here; the scale name is field 6.
    scale = tokenAt(t, 6);
    visible = parseInt(tokenAt(t, 7));
    tables->requireLayer(layer);
}

void CTrackObj::readBody(LayoutStream& in, const char* keyword)
{
    std::string_view raw;
    while (in.good()) {
        if (!in.readLine(raw))
            break;
        const std::string_view line = trimLeft(raw);
        // The markers are compared after only the left side is trimmed.
        if (line == "END" || line == "END$SEGS")
            break;
        if (line.empty())
            continue;
        // A ParseError is caught per line, so one bad line becomes a message and the following
        // lines are still read.
        try {
            readBodyLine(line);
        } catch (const ParseError& e) {
            tables->addMessageText(recordMessage(in.lineNumber(), keyword, number, e.what()));
        }
    }
}

void CTrackObj::readBodyLine(std::string_view line)
{
    if (isEndLine(line))
        addEnd(line);
}

int CTrackObj::addEnd(std::string_view line)
{
    EndPoint record(line, false);
    record.applyProfile(tables->profile(scale));
    record.owner = number;
    // other starts out as the connection read from the line.
    record.other = record.connection;
    const int end = tables->registerEnd(std::move(record), ends, line);
    ends.push_back(end);
    return end;
}

void growSegmentsExtent(Extent& box, const TurnOutItem* segments, const Placement& placement,
                        LayoutTables& tables, const std::string& scale, bool hidden)
{
    const ScaleProfile& profile = tables.profile(scale);
    // Pieces are widened by half the embankment's bottom width; only hidden items are raised, by
    // the tunnel height.
    const double margin = profile.embankmentBottomWidth() / 2;
    const double rise = hidden ? profile.tunnelHeight() : 0.0;
    for (const TurnOutItem* p = segments; p; p = p->next)
        p->growExtent(box, placement, margin, rise);
}
