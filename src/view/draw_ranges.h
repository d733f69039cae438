#pragma once

#include <cstdint>
#include <vector>

// Ranges of a buffer's indices chosen for one frame, drawn as triangles in
// one call. A range that follows the one before it in the buffer joins it.
// Many ranges are gathered into one list of the frame's own: the software
// renderer draws each range of a multi-draw call as a draw of its own, at a
// cost that came to more than the triangles when every far item chose its
// own small form.
class DrawRanges;

// A list of chosen indices gathered for one call, kept with its buffer from
// frame to frame: while the frames choose the same ranges, as they do while
// the eye moves by little, the list is drawn as it stands instead of being
// gathered and sent to the renderer anew.
class GatheredIndices {
public:
    // Gives up the buffer (to be deleted with the context current).
    void release(std::vector<unsigned>& buffers);

private:
    friend class DrawRanges;
    unsigned buffer = 0;
    std::vector<int> firsts, counts;
    std::vector<std::uint32_t> room;
};

class DrawRanges {
public:
    void add(int first, int count);
    // Forgets the ranges, keeping the room they took for the next frame's.
    void clear()
    {
        firsts.clear();
        counts.clear();
    }
    bool empty() const { return firsts.empty(); }
    int ranges() const { return static_cast<int>(firsts.size()); }
    // The triangles of vertex ranges (glMultiDrawArrays).
    void drawArrays() const;
    // The triangles of the bound element array's ranges; `indices` is a copy
    // of that array, `gathered` the list kept for this call from the frame
    // before, and `elements` is rebound after.
    void drawIndexed(const std::vector<std::uint32_t>& indices, GatheredIndices& gathered,
                     unsigned elements) const;

private:
    std::vector<int> firsts;
    std::vector<int> counts;
};
