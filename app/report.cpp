/*
 * Builds the --report output: runReport opens the layout into a document, and reportDocument
 * gathers its load messages, layers, bounds, track ends and items into an ordered JSON tree.
 * reportText then lays that tree out as lines before it goes to standard output. Each item's rows
 * come from its own describe call, answered by a RecordingHost that copies what the dialog holds
 * and cancels it. Every text goes through the Latin-1 to UTF-8 conversion and every number through
 * number().
 */
#include "report.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "base/describe.h"
#include "base/scale_profile.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "report_layout.h"
#include "track/track_obj.h"

using Json = nlohmann::ordered_json;

namespace {

// Takes down what an item's properties dialog would show and closes it
// with Cancel, so nothing is read back.
class RecordingHost : public DescribeHost {
public:
    // Point fields are grouped into rows in the order pointEdits yields them. An edit in column 0
    // opens a new row, and so does the first edit whatever its column, so back() never meets an
    // empty list. Returning false answers as Cancel.
    bool showModal(CDescribe& dialog) override
    {
        shown = true;
        title = dialog.title;
        rows = dialog.rows;
        points.clear();
        for (const auto& [id, edit] : dialog.pointEdits) {
            if (edit.column == 0 || points.empty())
                points.emplace_back();
            points.back().push_back(dialog.fieldText(id));
        }
        return false;
    }

    bool shown = false;
    std::string title;
    std::vector<DescribeRow> rows;
    std::vector<std::vector<std::string>> points;
};

// The program's texts are 8-bit, taken as Latin-1; JSON wants UTF-8.
Json text(const std::string& latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // Each byte from 0x80 up becomes two UTF-8 bytes: its top two bits go into a 0xC0 lead
            // byte and its low six into a 0x80 continuation byte, so 0xE9 gives 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// A whole number is written without a fraction; what is not finite as null.
Json number(double value)
{
    if (!std::isfinite(value))
        return nullptr;
    // Only non-negative whole values below 2^53 become integers, a range where every such double
    // converts exactly. So 3.0 is written as 3, while -2.0 and -0.0 keep their double form.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0 && !std::signbit(value))
        return static_cast<std::int64_t>(value);
    return value;
}

template <typename Map, typename Value> Value lookup(const Map& map, int key, Value fallback)
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

Json layers(const LayoutTables& t)
{
    Json list = Json::array();
    // One entry per named layer, in layerNames order; a layer that appears only in the visibility,
    // use or colour tables is not listed, and missing table entries take the fallbacks.
    for (const auto& [n, name] : t.layerNames)
        list.push_back({{"number", n},
                        {"name", text(name)},
                        {"visible", lookup(t.layerVisible, n, false)},
                        {"used", lookup(t.layersUsed, n, false)},
                        {"colour", lookup(t.layerColors, n, 0)}});
    return list;
}

Json ends(const LayoutTables& t)
{
    Json list = Json::array();
    // The index is the end's position in endPoints.
    for (std::size_t i = 0; i < t.endPoints.size(); ++i) {
        const EndPoint& e = t.endPoints[i];
        list.push_back({{"index", i},
                        {"owner", e.owner},
                        {"other", e.other},
                        {"x", number(e.position.x)},
                        {"y", number(e.position.y)},
                        {"z", number(e.position.z)},
                        {"angle", number(e.angle)},
                        {"defined", e.elevationDefined},
                        {"given", e.elevationGiven},
                        {"onTurntable", e.onTurntable}});
    }
    return list;
}

Json item(CXBase& item, bool centimetres)
{
    RecordingHost host;
    item.describe(centimetres, host);
    Json rows = Json::array();
    for (const DescribeRow& r : host.rows) {
        if (r.kind == DescribeRow::Message)
            rows.push_back({{"message", text(r.label)}});
        else
            rows.push_back({{"label", text(r.label)}, {"value", text(r.value)}});
    }
    Json points = Json::array();
    for (const auto& point : host.points) {
        Json fields = Json::array();
        for (const std::string& field : point)
            fields.push_back(text(field));
        points.push_back(fields);
    }
    return {{"number", item.number},
            {"layer", item.layer},
            {"title", text(host.title)},
            {"rows", rows},
            {"points", points}};
}

Json reportDocument(const std::string& file, CRavloViewerDoc& doc, bool centimetres)
{
    const LayoutTables& t = doc.tables;
    Json messages = Json::array();
    for (const std::wstring& m : t.loadMessages)
        messages.push_back(text(narrowText(m)));
    Json bounds = Json::array();
    for (double b : t.bounds)
        bounds.push_back(number(b));
    Json items = Json::array();
    // Track items come first, then the other items, each chain followed through its own next link.
    for (CTrackObj* i = doc.trackItems; i; i = i->nextTrack())
        items.push_back(item(*i, centimetres));
    for (CXObj* i = doc.otherItems; i; i = i->nextOther())
        items.push_back(item(*i, centimetres));
    return {{"file", text(file)},   {"units", centimetres ? "[cm]" : "[inch]"},
            {"messages", messages}, {"layers", layers(t)},
            {"bounds", bounds},     {"ends", ends(t)},
            {"items", items}};
}

} // namespace

int runReport(const CommandLine& c)
{
    CRavloViewerDoc doc(programFolder());
    if (!doc.onOpenDocument(c.layout)) {
        std::cerr << "ravloviewer: cannot open layout file " << c.layout << "\n";
        return 2;
    }
    // Measurements are in centimetres unless the inches option is set; the units member records
    // which.
    const std::string out = reportText(reportDocument(c.layout, doc, !c.inches));
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    // Load messages make the exit status 1 even though the whole report was written.
    return doc.tables.loadMessages.empty() ? 0 : 1;
}
