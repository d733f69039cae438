#define GL_GLEXT_PROTOTYPES 1
#include "view/vertex_store.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

void VertexStore::append(const gli::Vertex* first, const gli::Vertex* last)
{
    while (first != last) {
        if (blocks.empty() || blocks.back().size() == kBlock) {
            blocks.emplace_back();
            blocks.back().reserve(kBlock);
        }
        std::vector<gli::Vertex>& block = blocks.back();
        const auto room = static_cast<std::ptrdiff_t>(kBlock - block.size());
        const gli::Vertex* stop = first + std::min(room, last - first);
        block.insert(block.end(), first, stop);
        total += static_cast<int>(stop - first);
        first = stop;
    }
}

void VertexStore::append(const std::vector<gli::Vertex>& vertices)
{
    append(vertices.data(), vertices.data() + vertices.size());
}

unsigned VertexStore::upload() const
{
    if (total == 0)
        return 0;
    unsigned buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(gli::Vertex)), nullptr,
                 GL_STATIC_DRAW);
    GLintptr offset = 0;
    for (const auto& block : blocks) {
        const auto bytes = static_cast<GLsizeiptr>(block.size() * sizeof(gli::Vertex));
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, block.data());
        offset += bytes;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}
