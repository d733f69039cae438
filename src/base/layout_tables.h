#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/end_key_index.h"
#include "base/end_point.h"
#include "base/scale_profile.h"

class NetworkItem;

// Everything the record constructors of one layout fill: layers, bounds, load
// messages, the shared end records and the item numbers. Lookups by key insert
// a default entry when the key is missing, as the maps' operator[] does.
struct LayoutTables {
    ProfileMap profiles;
    std::map<int, std::string> layerNames;
    std::map<int, bool> layerVisible;
    std::map<int, int> layerColors;
    std::map<int, bool> layersUsed;
    std::array<double, 6> bounds{};
    int itemSerial = 0;
    std::vector<std::wstring> loadMessages;
    std::vector<EndPoint> endPoints;
    std::map<int, NetworkItem*> itemsByNumber;
    std::set<int> vrmlColours;
    EndKeyIndex endKeys;
    // Further shared ends of a pair of items joined to each other more than
    // once (a balloon loop, two half circles closing a circle), by the key
    // of the pair's first shared end.
    std::map<std::pair<int, int>, std::vector<int>> repeatedJoins;
    // The VERSION record's number, 0 while none was read.
    int fileVersion = 0;
    // The TITLE1 record's text, without its quotes; empty while none was read.
    std::string title;

    // Empties every per-file table; profiles and itemSerial stay.
    void reset();

    // Defines a layer that no LAYERS record named, as a shown layer in the
    // default colour; adds no message.
    void requireLayer(int layer);

    // The profile of a scale; an unknown scale gets the default profile.
    const ScaleProfile& profile(const std::string& scale) { return profiles[scale]; }

    // Registers an end record, sharing one record per connection; returns its number.
    int registerEnd(EndPoint record) { return registerEnd(std::move(record), {}); }
    // The same for an item whose ends so far are `taken`: when the item's
    // partner is already joined to it at one of those ends, the end gets a
    // shared record of its own for the pair (the one its partner registered
    // nearest to it, or a new one), so that both joins keep their ends.
    int registerEnd(EndPoint record, const std::vector<int>& taken)
    {
        return registerEnd(std::move(record), taken, {});
    }
    // The same for a record read without its line's text: a stored record
    // gets `text` as its line (a record of a key already registered is
    // dropped, so its text is never copied).
    int registerEnd(EndPoint record, const std::vector<int>& taken, std::string_view text);
    // The end number of a key (normalised like a joined end), or -1.
    int findEnd(int first, int second) const;
    // True for a further shared end of a pair joined more than once.
    bool isRepeatedJoin(int end) const;
    // The item for a number, or null (the lookup leaves an empty entry).
    NetworkItem* item(int number) { return itemsByNumber[number]; }

    // Appends a load message made from a printf-style wide format.
    void addMessage(const wchar_t* format, ...);
    // Appends an 8-bit text as a load message, byte by byte.
    void addMessageText(const std::string& text);

private:
    // The registered end a new record of this key shares, or -1 for none;
    // `first` is the end first registered for the key.
    int sharedEnd(int first, const std::pair<int, int>& key, const EndPoint& record,
                  const std::vector<int>& taken);
};

// Widens 8-bit text byte by byte.
std::wstring widenText(const std::string& text);

// A wide load message as 8-bit text (the program's files are 8-bit; messages
// hold only ASCII apart from what a layout's own texts bring in).
std::string narrowText(const std::wstring& text);
