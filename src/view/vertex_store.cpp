#define GL_GLEXT_PROTOTYPES 1
#include "view/vertex_store.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

template <typename T> unsigned uploadBlocks(const std::vector<std::vector<T>>& blocks, int total)
{
    if (total == 0)
        return 0;
    unsigned buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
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

int VertexStore::append(gli::Kind kind, const gli::Vertex* first, const gli::Vertex* last, std::uint32_t pick)
{
    if (first == last)
        return 0;
    if (blocks.empty() || blocks.back().size() >= kBlock) {
        blocks.emplace_back();
        blocks.back().reserve(kBlock);
        picks.emplace_back();
        picks.back().reserve(kBlock);
    }
    std::vector<SceneVertex>& block = blocks.back();
    const std::size_t before = block.size();
    appendSceneVertices(block, kind, first, last);
    const auto added = static_cast<int>(block.size() - before);
    picks.back().insert(picks.back().end(), block.size() - before, pick);
    total += added;
    return added;
}

unsigned VertexStore::upload() const
{
    return uploadBlocks(blocks, total);
}

unsigned VertexStore::uploadPicks() const
{
    return uploadBlocks(picks, total);
}
