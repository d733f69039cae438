#include "doc/document.h"
#include "base/keywords.h"
#include "doc/record_factory.h"
#include "base/tokenizer.h"
#include "drawing/xobj.h"
#include "track/track_obj.h"

namespace {

// One LAYERS record. The name, the visibility and the colour are stored in
// that order; a field that does not convert, or a line that ends before it,
// drops the rest of the record quietly, and what was stored before it stays.
// A record whose number does not convert (LAYERS CURRENT, LAYERS LINK) is no
// layer; a layer written without a name is named by its number alone.
void readLayers(const std::string& line, LayoutTables& tables)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    try {
        const int n = parseInt(tokenAt(t, 1));
        const bool hasVisibility = t.size() > 2;
        const bool visible = hasVisibility && parseInt(t[2]) == 1;
        const std::string_view name = t.size() > 10 ? t[10] : std::string_view();
        tables.layerNames[n] = std::to_string(static_cast<long long>(n) + 1) + " - " + std::string(name);
        if (!hasVisibility)
            return;
        tables.layerVisible[n] = visible;
        tables.layerColors[n] = parseInt(tokenAt(t, 5));
    } catch (const ParseError&) {
        // A field that does not convert adds no message.
    }
}

// The VERSION record's number decides how older records are laid out.
void readVersion(const std::string& line, LayoutTables& tables)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    try {
        tables.fileVersion = parseInt(tokenAt(t, 1));
    } catch (const ParseError&) {
        // A VERSION record without a number leaves the newer layout.
    }
}

// The TITLE1 record: the rest of the line after the keyword, trimmed, with
// the quotes around it taken off.
void readTitle(const std::string& line, LayoutTables& tables)
{
    const std::size_t keywordEnd = line.find_first_of(" \t");
    const std::size_t first =
        keywordEnd == std::string::npos ? keywordEnd : line.find_first_not_of(" \t\r\n", keywordEnd);
    if (first == std::string::npos) {
        tables.title.clear();
        return;
    }
    std::string text = line.substr(first, line.find_last_not_of(" \t\r\n") + 1 - first);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    tables.title = std::move(text);
}

} // namespace

void CRavloViewerDoc::loadLayout(const std::string& path)
{
    if (path.empty())
        return;
    LayoutStream in = LayoutStream::fromFile(path);
    // An end takes a line of some 30 to 60 bytes and most are shared by two
    // items: room for one end per 100 bytes spares copying the records as the
    // table grows (room never written costs address space only).
    tables.endPoints.reserve(tables.endPoints.size() + in.size() / 100);
    const auto& codes = keywordCodes();
    std::string line;
    std::string keyword;
    // Records of one kind mostly follow each other: the last keyword found
    // is tried before the table.
    std::string lastKeyword;
    int lastCode = -1;
    while (in.good()) {
        if (!in.readLine(line))
            break;
        LineTokenizer tok(line);
        if (!tok.nextToken(keyword, " "))
            continue;
        if (keyword != lastKeyword) {
            const auto found = codes.find(keyword);
            if (found == codes.end())
                continue;
            lastKeyword = keyword;
            lastCode = found->second;
        }
        const int code = lastCode;
        if (code == RecLayers) {
            readLayers(line, tables);
            continue;
        }
        if (code == RecVersion) {
            readVersion(line, tables);
            continue;
        }
        if (code == RecTitle1) {
            readTitle(line, tables);
            continue;
        }
        const int recordLine = in.lineNumber();
        RecordItem item;
        try {
            item = makeRecordItem(code, line, tables, in);
        } catch (const ParseError& e) {
            tables.addMessageText("Line " + std::to_string(recordLine) + ": " + keyword +
                                  " record skipped, " + e.what());
            continue;
        }
        if (item.track) {
            CTrackObj* t = item.track.release();
            t->next = trackItems;
            trackItems = t;
            tables.layersUsed[t->layer] = true;
        } else if (item.other) {
            CXObj* o = item.other.release();
            o->next = otherItems;
            otherItems = o;
            tables.layersUsed[o->layer] = true;
        }
    }
}
