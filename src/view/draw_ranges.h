#pragma once

#include <cstdint>
#include <vector>

// Ranges of a buffer's indices chosen for one frame, drawn as triangles in
// one call. A range that follows the one before it in the buffer joins it.
// Many ranges are gathered into one list of the frame's own: the software
// renderer draws each range of a multi-draw call as a draw of its own, at a
// cost that came to more than the triangles when every far item chose its
// own small form.
class DrawRanges {
public:
    void add(int first, int count);
    bool empty() const { return firsts.empty(); }
    int ranges() const { return static_cast<int>(firsts.size()); }
    // The triangles of vertex ranges (glMultiDrawArrays).
    void drawArrays() const;
    // The triangles of the bound element array's ranges; `indices` is a copy
    // of that array. `gathered` is a buffer (and `room` its memory) kept
    // from frame to frame for the gathered list; `elements` is rebound after.
    void drawIndexed(const std::vector<std::uint32_t>& indices, unsigned& gathered,
                     std::vector<std::uint32_t>& room, unsigned elements) const;

private:
    std::vector<int> firsts;
    std::vector<int> counts;
};
