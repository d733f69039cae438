// The scene's vertices gathered in blocks reach the GPU buffer whole and in
// order, across the blocks' boundaries.
#define GL_GLEXT_PROTOTYPES 1
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "view/offscreen_renderer.h"
#include "view/vertex_store.h"

namespace {

std::vector<gli::Vertex> numbered(int from, int count)
{
    std::vector<gli::Vertex> v;
    for (int i = from; i < from + count; ++i)
        v.push_back({static_cast<float>(i), static_cast<float>(-i), 0.5f, 1, 0, 0, 1});
    return v;
}

TEST(VertexStore, UploadsEveryVertexInOrder)
{
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    renderer.paintFrame(16, 16);
    VertexStore store;
    EXPECT_EQ(store.upload(), 0u) << "no buffer for no vertices";
    // Runs that end inside a block, fill one exactly and cross one.
    const int runs[] = {200000, 62144, 100000, 5, 300000};
    int total = 0;
    for (int count : runs) {
        store.append(numbered(total, count));
        total += count;
        EXPECT_EQ(store.size(), total);
    }
    const unsigned buffer = store.upload();
    ASSERT_NE(buffer, 0u);
    std::vector<gli::Vertex> back(static_cast<std::size_t>(total));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(back.size() * sizeof(gli::Vertex)),
                       back.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    int wrong = 0;
    for (int i = 0; i < total; ++i)
        if (back[static_cast<std::size_t>(i)].x != static_cast<float>(i) ||
            back[static_cast<std::size_t>(i)].y != static_cast<float>(-i))
            ++wrong;
    EXPECT_EQ(wrong, 0);
}

} // namespace
