// Gathers scene vertices into fixed-size blocks, with a parallel block of pick numbers for each,
// and turns each appended run into indices. Vertices, picks and indices are uploaded as separate
// GL buffers while a context is current. hold reuses a vertex when a small hash-indexed cache of
// recent vertices holds an identical one with the same pick. Otherwise it appends the vertex and
// hands out the next index.
#define GL_GLEXT_PROTOTYPES 1
#include "view/vertex_store.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

namespace {

template <typename T> unsigned uploadBlocks(const std::vector<std::vector<T>>& blocks, int total)
{
    if (total == 0)
        return 0;
    unsigned buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Allocated once at full size, then filled block by block at running byte offsets, so the
    // blocks lie back to back in one buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(T)), nullptr, GL_STATIC_DRAW);
    GLintptr offset = 0;
    for (const auto& block : blocks) {
        const auto bytes = static_cast<GLsizeiptr>(block.size() * sizeof(T));
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, block.data());
        offset += bytes;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

} // namespace

// Every slot starts with index ~0u, which hold treats as empty.
VertexStore::VertexStore() : recent(kRecent, Recent{{}, 0, ~0u}) {}

std::uint32_t VertexStore::hold(const SceneVertex& v, std::uint32_t pick)
{
    std::uint32_t words[8];
    std::memcpy(words, &v, sizeof v);
    std::uint32_t hash = pick * 0x9e3779b9u;
    for (std::uint32_t w : words)
        hash = (hash ^ w) * 0x01000193u;
    // A colliding vertex simply overwrites the slot, so a repeat is found only while its slot is
    // undisturbed. A miss costs a duplicate vertex, never a wrong index.
    Recent& slot = recent[(hash ^ (hash >> 16)) % kRecent];
    if (slot.index != ~0u && slot.pick == pick && std::memcmp(&slot.vertex, &v, sizeof v) == 0)
        return slot.index;
    if (blocks.empty() || blocks.back().size() >= kBlock) {
        blocks.emplace_back();
        blocks.back().reserve(kBlock);
        picks.emplace_back();
        picks.back().reserve(kBlock);
    }
    blocks.back().push_back(v);
    picks.back().push_back(pick);
    slot = {v, pick, static_cast<std::uint32_t>(total)};
    return static_cast<std::uint32_t>(total++);
}

int VertexStore::append(gli::Kind kind, const gli::Vertex* first, const gli::Vertex* last, std::uint32_t pick)
{
    if (first == last)
        return 0;
    corners.clear();
    appendSceneVertices(corners, kind, first, last);
    for (const SceneVertex& v : corners)
        indices.push_back(hold(v, pick));
    return static_cast<int>(corners.size());
}

unsigned VertexStore::upload() const
{
    return uploadBlocks(blocks, total);
}

unsigned VertexStore::uploadPicks() const
{
    return uploadBlocks(picks, total);
}

unsigned VertexStore::uploadIndices() const
{
    if (indices.empty())
        return 0;
    unsigned buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    return buffer;
}
