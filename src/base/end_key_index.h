#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The end number of every end key (a pair of item numbers). Ends are only
// ever looked up by their key, never walked in key order, so the keys live in
// one open-addressed table: a look-up is mostly one probe.
class EndKeyIndex {
public:
    using Key = std::pair<int, int>;

    // The end number stored for a key, or -1 when the key has none.
    int find(const Key& key) const;
    bool contains(const Key& key) const { return find(key) >= 0; }
    // Stores an end number (0 or more) for a key that has none yet.
    void insert(const Key& key, int end);
    void clear();
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // The same keys with the same end numbers.
    bool operator==(const EndKeyIndex& other) const;

private:
    struct Slot {
        Key key{0, 0};
        int end = -1; // -1: the slot is free
    };

    // Where the search for a key starts.
    std::size_t home(const Key& key) const;
    // The slot holding the key, or the free slot where it would go; run is
    // the number of other keys passed on the way.
    std::size_t slotOf(const Key& key, std::size_t& run) const;
    // Places every key anew in a table of the given size.
    void rebuild(std::size_t size);

    std::vector<Slot> slots_; // a power of two in size, at most half full
    std::size_t size_ = 0;
    bool mixed_ = false; // keys placed by a mixed hash instead of their numbers
};
