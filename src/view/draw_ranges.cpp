// Collects one frame's triangle ranges, merging contiguous ones, and draws them in a single call.
// Up to eight ranges go straight to a multi-draw. More are copied into a buffer of their own and
// drawn at once. GatheredIndices remembers the ranges it last copied, so a frame with the same
// ranges draws that buffer without refilling it.
#define GL_GLEXT_PROTOTYPES 1
#include "view/draw_ranges.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

namespace {

// Above this many ranges, the chosen indices are gathered into one list.
constexpr std::size_t kGatherAbove = 8;

} // namespace

void DrawRanges::add(int first, int count)
{
    // A range that starts where the last one ends extends it: add(0, 6) then add(6, 3) leaves one
    // range of 9 from 0.
    if (!firsts.empty() && firsts.back() + counts.back() == first)
        counts.back() += count;
    else {
        firsts.push_back(first);
        counts.push_back(count);
    }
}

void DrawRanges::drawArrays() const
{
    if (!firsts.empty())
        glMultiDrawArrays(GL_TRIANGLES, firsts.data(), counts.data(), static_cast<GLsizei>(firsts.size()));
}

void GatheredIndices::release(std::vector<unsigned>& buffers)
{
    if (buffer != 0)
        buffers.push_back(buffer);
    *this = GatheredIndices{};
}

void DrawRanges::drawIndexed(const std::vector<std::uint32_t>& indices, GatheredIndices& gathered,
                             unsigned elements) const
{
    if (firsts.empty())
        return;
    // With few ranges, each offset is the range's first index times four bytes into the bound
    // element array.
    if (firsts.size() <= kGatherAbove) {
        std::vector<const void*> offsets;
        for (int first : firsts)
            offsets.push_back(
                reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(GLuint)));
        glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                            static_cast<GLsizei>(firsts.size()));
        return;
    }
    if (gathered.buffer == 0)
        glGenBuffers(1, &gathered.buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gathered.buffer);
    // The list is refilled only when the ranges differ from the ones last copied; the buffer stays
    // bound so the draw below reads it.
    if (gathered.firsts != firsts || gathered.counts != counts) {
        std::vector<std::uint32_t>& room = gathered.room;
        room.clear();
        for (std::size_t r = 0; r < firsts.size(); ++r) {
            const auto from = indices.begin() + firsts[r];
            room.insert(room.end(), from, from + counts[r]);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(room.size() * sizeof(std::uint32_t)),
                     room.data(), GL_STREAM_DRAW);
        gathered.firsts = firsts;
        gathered.counts = counts;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gathered.room.size()), GL_UNSIGNED_INT, nullptr);
    // The caller's element array is bound again, because the binding above replaced it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
}
