// The scene's vertices: every kind becomes triangles (lines as quads of two
// triangles carrying both ends, triangles seen from both sides twice, once
// with each winding), gathered in blocks that reach the GPU buffer whole and
// in order, across the blocks' boundaries.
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

struct ExpansionCase {
    gli::Kind kind;
    int recorded;
    int scene; // worked out by hand
};

TEST(SceneVertices, EveryKindBecomesTriangles)
{
    const ExpansionCase cases[] = {
        {gli::Kind::Triangles, 6, 6}, {gli::Kind::Triangles, 7, 6}, // a stray vertex is dropped
        {gli::Kind::TwoSided, 3, 6},  {gli::Kind::Lines, 2, 6},
        {gli::Kind::Lines, 5, 12},    {gli::Kind::Lines, 1, 0},
    };
    for (const ExpansionCase& c : cases) {
        const std::vector<gli::Vertex> in = numbered(0, c.recorded);
        std::vector<SceneVertex> out;
        appendSceneVertices(out, c.kind, in.data(), in.data() + in.size());
        EXPECT_EQ(static_cast<int>(out.size()), c.scene) << static_cast<int>(c.kind) << " " << c.recorded;
        EXPECT_EQ(sceneVertexCount(c.kind, c.recorded), c.scene);
    }
}

TEST(SceneVertices, TwoSidedTriangleComesBackReversed)
{
    const std::vector<gli::Vertex> in = numbered(1, 3);
    std::vector<SceneVertex> out;
    appendSceneVertices(out, gli::Kind::TwoSided, in.data(), in.data() + 3);
    ASSERT_EQ(out.size(), 6u);
    const float expected[6] = {1, 2, 3, 3, 2, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[i].ax, expected[i]) << i;
        EXPECT_EQ(out[i].line, 0);
    }
}

// A red-to-blue segment: its six corners hold both ends, sit on both ends
// and both sides, and wind counter-clockwise when the ends are placed on the
// screen and pushed to their sides (left of the way from a to b).
TEST(SceneVertices, SegmentBecomesCounterClockwiseQuad)
{
    const gli::Vertex ends[2] = {{0, 0, 0, 1, 0, 0, 1}, {10, 0, 0, 0, 0, 1, 1}};
    std::vector<SceneVertex> out;
    appendSceneVertices(out, gli::Kind::Lines, ends, ends + 2);
    ASSERT_EQ(out.size(), 6u);
    int onB = 0, left = 0;
    for (const SceneVertex& v : out) {
        EXPECT_EQ(v.ax, 0.0f);
        EXPECT_EQ(v.bx, 10.0f);
        EXPECT_EQ(v.line, 1);
        EXPECT_EQ(v.r, v.end ? 0 : 255) << "each end keeps its colour";
        EXPECT_EQ(v.b, v.end ? 255 : 0);
        onB += v.end;
        left += v.side > 0;
    }
    EXPECT_EQ(onB, 3);
    EXPECT_EQ(left, 3);
    for (int t = 0; t < 2; ++t) {
        double x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            const SceneVertex& v = out[3 * t + k];
            x[k] = v.end ? 10 : 0;
            y[k] = v.side;
        }
        const double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        EXPECT_GT(area, 0) << "triangle " << t;
    }
}

TEST(VertexStore, UploadsEveryVertexInOrder)
{
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    renderer.paintFrame(16, 16);
    VertexStore store;
    EXPECT_EQ(store.upload(), 0u) << "no buffer for no vertices";
    // Runs that end inside a block, fill one exactly and cross one.
    const int runs[] = {200001, 62142, 100002, 3, 300000};
    int total = 0;
    for (int count : runs) {
        const std::vector<gli::Vertex> run = numbered(total, count);
        EXPECT_EQ(store.append(gli::Kind::Triangles, run.data(), run.data() + run.size()), count);
        total += count;
        EXPECT_EQ(store.size(), total);
    }
    const unsigned buffer = store.upload();
    ASSERT_NE(buffer, 0u);
    std::vector<SceneVertex> back(static_cast<std::size_t>(total));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(back.size() * sizeof(SceneVertex)),
                       back.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    int wrong = 0;
    for (int i = 0; i < total; ++i)
        if (back[static_cast<std::size_t>(i)].ax != static_cast<float>(i) ||
            back[static_cast<std::size_t>(i)].ay != static_cast<float>(-i))
            ++wrong;
    EXPECT_EQ(wrong, 0);
}

} // namespace
