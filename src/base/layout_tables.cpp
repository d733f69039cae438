/*
 * Keeps the per-layout tables that record constructors fill: layers, load messages, bounds and the
 * shared end records. registerEnd normalises an end's key, then either reuses the record already
 * registered for a joined pair or stores a new one. It also widens the bounds by an
 * embankment-sized box around the end. When the same pair is joined more than once, repeatedJoins
 * and sharedEnd keep the joins apart. The message helpers convert between wide and 8-bit text byte
 * by byte.
 */
#include "base/layout_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cwchar>
#include <limits>

void LayoutTables::reset()
{
    layerNames.clear();
    layerVisible.clear();
    layerColors.clear();
    layersUsed.clear();
    bounds.fill(0.0);
    loadMessages.clear();
    endPoints.clear();
    itemsByNumber.clear();
    vrmlColours.clear();
    endKeys.clear();
    repeatedJoins.clear();
    fileVersion = 0;
    title.clear();
}

void LayoutTables::requireLayer(int layer)
{
    if (layerNames.count(layer))
        return;
    // Planner files leave out the LAYERS record of a layer that keeps its
    // default settings: such a layer is shown, in the default colour, and
    // named the way a LAYERS record without a name is.
    layerNames[layer] = std::to_string(static_cast<long long>(layer) + 1) + " - ";
    layerVisible[layer] = true;
    layerColors.try_emplace(layer, 0);
}

namespace {

// Puts the smaller number first so that both items of a connection find one key: (7, 3) becomes
// (3, 7). A second number below 1 marks a free end and is left as it is.
std::pair<int, int> joinedKey(int first, int second)
{
    if (second >= 1 && second < first)
        return {second, first};
    return {first, second};
}

} // namespace

int LayoutTables::findEnd(int first, int second) const
{
    return endKeys.find(joinedKey(first, second));
}

bool LayoutTables::isRepeatedJoin(int end) const
{
    if (end < 0 || end >= static_cast<int>(endPoints.size()))
        return false;
    const EndPoint& r = endPoints[static_cast<std::size_t>(end)];
    // An end whose key leads to a different record is one of the pair's further shared ends.
    return r.other >= 1 && findEnd(r.owner, r.other) != end;
}

int LayoutTables::sharedEnd(int first, const std::pair<int, int>& key, const EndPoint& record,
                            const std::vector<int>& taken)
{
    const auto isTaken = [&taken](int e) { return std::find(taken.begin(), taken.end(), e) != taken.end(); };
    const auto more = repeatedJoins.empty() ? repeatedJoins.end() : repeatedJoins.find(key);
    // The common case: the first registered end is still free for this item and the pair has no
    // further ends, so it is shared directly.
    if (!isTaken(first) && more == repeatedJoins.end())
        return first;
    // The pair is joined more than once: the free shared end nearest in plan
    // is this end's partner.
    std::vector<int> candidates{first};
    if (more != repeatedJoins.end())
        candidates.insert(candidates.end(), more->second.begin(), more->second.end());
    int best = -1;
    double bestDistance = 0.0;
    for (int e : candidates) {
        if (isTaken(e))
            continue;
        const Point3& q = endPoints[static_cast<std::size_t>(e)].position;
        const double d = std::hypot(q.x - record.position.x, q.y - record.position.y);
        // Ends this item already holds are skipped; if every candidate is taken, best stays -1 and
        // registerEnd makes a new record.
        if (best < 0 || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

int LayoutTables::registerEnd(EndPoint record, const std::vector<int>& taken, std::string_view text)
{
    std::pair<int, int> key = record.other >= 1 ? joinedKey(record.owner, record.other)
                                                : std::pair<int, int>{record.owner, record.other};
    int found = endKeys.find(key);
    if (record.other < 1) {
        // A free end takes the next key of its item that is still unused.
        // Counting down from the lowest number goes on from -1 instead of
        // running past it.
        while (found >= 0) {
            // For example, item 4 already holding free ends (4, 0) and (4, -1) gives a third free
            // end the key (4, -2).
            key.second = key.second == std::numeric_limits<int>::min() ? -1 : key.second - 1;
            found = endKeys.find(key);
        }
    }
    const bool exists = found >= 0;
    record.owner = key.first;
    record.other = key.second;
    const Point3 p = record.position;
    const double h = record.halfBottomWidth;
    const double v = record.embankmentHeight + 0.01;

    int number = exists ? sharedEnd(found, key, record, taken) : -1;
    if (number < 0) {
        number = static_cast<int>(endPoints.size());
        // A further end of an already-keyed pair goes to repeatedJoins rather than endKeys, so
        // findEnd keeps returning the pair's first end.
        if (exists)
            repeatedJoins[key].push_back(number);
        else
            endKeys.insert(key, number);
        if (!text.empty())
            record.line = text;
        endPoints.push_back(std::move(record));
    }

    const double distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // The negated test also catches NaN coordinates; such an end still gets its number but leaves
    // the bounds untouched.
    if (!(distance <= 5000.0)) {
        addMessage(L"Item %d: endpoint out of range at (x:%.2lf y:%.2lf)", key.first, p.x, p.y);
        return number;
    }
    const std::array<double, 6> box = {p.x - h, p.y - h, p.z - v, p.x + h, p.y + h, p.z + v};
    // The first stored end sets the bounds outright instead of merging with the zeroed values.
    if (endPoints.size() == 1) {
        bounds = box;
    } else {
        for (int i = 0; i < 3; ++i) {
            bounds[i] = std::min(bounds[i], box[i]);
            bounds[i + 3] = std::max(bounds[i + 3], box[i + 3]);
        }
    }
    return number;
}

void LayoutTables::addMessage(const wchar_t* format, ...)
{
    wchar_t buf[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(buf, sizeof buf / sizeof buf[0], format, args);
    va_end(args);
    // vswprintf returns a negative value when the text does not fit in 1024 characters.
    loadMessages.emplace_back(n < 0 ? std::wstring(L"(message too long)") : std::wstring(buf, n));
}

std::string narrowText(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out.push_back(c >= 0 && c < 256 ? static_cast<char>(c) : '?');
    return out;
}

std::wstring widenText(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out.push_back(static_cast<wchar_t>(c));
    return out;
}

void LayoutTables::addMessageText(const std::string& text)
{
    loadMessages.push_back(widenText(text));
}
