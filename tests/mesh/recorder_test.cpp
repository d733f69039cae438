// The recorder turns begin / vertex / end into plain triangles and lines,
// placed by its matrix and coloured by its colour.
#include <gtest/gtest.h>

#include <vector>

#include "mesh/recorder.h"

namespace {

using gli::Primitive;

// The x of each recorded vertex, in order (inputs are numbered 0, 1, 2 ...
// along x).
std::vector<float> xs(const gli::Geometry& g)
{
    // The inputs are placed at x = 0, 1, 2 ..., so this list shows which inputs each recorded
    // triangle or line used, and in what order.
    std::vector<float> out;
    for (const gli::Vertex& v : g.vertices)
        out.push_back(v.x);
    return out;
}

// Leftover vertices that do not fill a primitive are dropped: the seventh of Triangles, the ninth
// of Quads, the fifth of Lines. Every second strip triangle swaps its first two vertices (2, 1, 3)
// to keep the same winding. A quad-strip quad is taken as 0, 1, 3, 2 around its edge. A line loop
// closes with (2, 0).
TEST(Recorder, PrimitivesBecomeTrianglesAndLinesInOpenGLOrder)
{
    const struct {
        Primitive primitive;
        int vertices;
        gli::Kind kind;
        std::vector<float> order;
    } cases[] = {
        {Primitive::Triangles, 7, gli::Kind::Triangles, {0, 1, 2, 3, 4, 5}},
        {Primitive::TriangleStrip, 5, gli::Kind::Triangles, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
        {Primitive::TriangleFan, 5, gli::Kind::Triangles, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {Primitive::Polygon, 4, gli::Kind::Triangles, {0, 1, 2, 0, 2, 3}},
        {Primitive::Quads, 9, gli::Kind::Triangles, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        {Primitive::QuadStrip, 6, gli::Kind::Triangles, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}},
        {Primitive::Lines, 5, gli::Kind::Lines, {0, 1, 2, 3}},
        {Primitive::LineStrip, 3, gli::Kind::Lines, {0, 1, 1, 2}},
        {Primitive::LineLoop, 3, gli::Kind::Lines, {0, 1, 1, 2, 2, 0}},
        {Primitive::Triangles, 2, gli::Kind::Triangles, {}},
    };
    // Each case gets its own Geometry, so the run count covers that case alone.
    for (const auto& c : cases) {
        gli::Geometry g;
        gli::Recorder r(g);
        r.begin(c.primitive);
        for (int i = 0; i < c.vertices; ++i)
            r.vertex(i, 0, 0);
        r.end();
        EXPECT_EQ(xs(g), c.order) << static_cast<int>(c.primitive);
        // A begin and end that yield no triangle add no run.
        if (c.order.empty())
            EXPECT_TRUE(g.runs.empty());
        else {
            ASSERT_EQ(g.runs.size(), 1u);
            EXPECT_EQ(g.runs[0].kind, c.kind);
        }
    }
}

// Runs of the same kind that follow each other merge: the first two triangles make a single run of
// 6. Turning culling off gives a TwoSided run, and a Lines run splits the last triangle off from
// the first two.
TEST(Recorder, RunsFollowTheKindCullingOffMakesTwoSidedTriangles)
{
    gli::Geometry g;
    gli::Recorder r(g);
    const auto triangle = [&r] {
        r.begin(Primitive::Triangles);
        r.vertex(0, 0, 0);
        r.vertex(1, 0, 0);
        r.vertex(0, 1, 0);
        r.end();
    };
    triangle();
    triangle();
    r.setCulling(false);
    triangle();
    r.setCulling(true);
    r.begin(Primitive::Lines);
    r.vertex(0, 0, 0);
    r.vertex(1, 1, 1);
    r.end();
    triangle();
    ASSERT_EQ(g.runs.size(), 4u);
    const gli::Kind kinds[] = {gli::Kind::Triangles, gli::Kind::TwoSided, gli::Kind::Lines,
                               gli::Kind::Triangles};
    const int counts[] = {6, 3, 2, 3};
    // Runs cover the vertex list without gaps: each run's first is the sum of the counts before
    // it.
    int first = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g.runs[i].kind, kinds[i]) << i;
        EXPECT_EQ(g.runs[i].first, first) << i;
        EXPECT_EQ(g.runs[i].count, counts[i]) << i;
        first += counts[i];
    }
}

// colorUb divides bytes by 255 (51 gives 0.2) and sets alpha to 1. The last transform called acts
// first on a vertex. (0, 0, 1) is scaled to (0, 0, 2), unchanged by the turn about z, and moved to
// (10, 20, 32).
TEST(Recorder, MatrixStackAndColourPlaceAndPaintVertices)
{
    gli::Geometry g;
    gli::Recorder r(g);
    r.colorUb(255, 0, 51);
    r.pushMatrix();
    r.translate(10, 20, 30);
    r.rotate(90, 0, 0, 1);
    r.scale(2, 2, 2);
    r.begin(Primitive::Lines);
    r.vertex(1, 0, 0); // scaled to (2, 0, 0), turned to (0, 2, 0), moved
    r.vertex(0, 0, 1);
    r.end();
    // Popping restores the identity, so the second pair of lines is recorded as given.
    r.popMatrix();
    r.color(0.5, 0.25, 0.125, 0.75);
    r.begin(Primitive::Lines);
    r.vertex(1, 2, 3);
    r.vertex(4, 5, 6);
    r.end();
    ASSERT_EQ(g.vertices.size(), 4u);
    const float expected[4][7] = {{10, 22, 30, 1, 0, 0.2f, 1},
                                  {10, 20, 32, 1, 0, 0.2f, 1},
                                  {1, 2, 3, 0.5f, 0.25f, 0.125f, 0.75f},
                                  {4, 5, 6, 0.5f, 0.25f, 0.125f, 0.75f}};
    for (std::size_t i = 0; i < 4; ++i) {
        const gli::Vertex& v = g.vertices[i];
        const float got[7] = {v.x, v.y, v.z, v.r, v.g, v.b, v.a};
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(got[k], expected[i][k], 1e-6) << i << " " << k;
    }
    // Popping the last matrix keeps the identity.
    r.popMatrix();
    EXPECT_EQ(r.placed(1, 2, 3), (Point3{1, 2, 3}));
}

// The shape is recorded white with culling off. Replayed, it keeps its TwoSided kind but takes the
// current colour and translation, so the second copy's second vertex, (1, 0, 0), lands at x = 6 in
// green. The two replays merge into one run of 6. triangles() places its positions but keeps its
// own colours. Index 7 is skipped, so only one triangle, vertices 6 to 8, is added.
TEST(Recorder, ReplayAndTrianglesArePlacedReplayTakesTheCurrentColour)
{
    gli::Geometry shape;
    {
        gli::Recorder r(shape);
        r.color(1, 1, 1);
        r.setCulling(false);
        r.begin(Primitive::Triangles);
        r.vertex(0, 0, 0);
        r.vertex(1, 0, 0);
        r.vertex(0, 1, 0);
        r.end();
    }
    gli::Geometry g;
    gli::Recorder r(g);
    r.color(0, 1, 0);
    r.translate(5, 0, 0);
    r.replay(shape);
    r.replay(shape);
    // Indexed triangles keep their own colours; an index out of range is
    // skipped.
    r.triangles({0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 1}, {0, 1, 2, 7});
    ASSERT_EQ(g.vertices.size(), 9u);
    ASSERT_EQ(g.runs.size(), 2u);
    EXPECT_EQ(g.runs[0].kind, gli::Kind::TwoSided);
    EXPECT_EQ(g.runs[0].count, 6);
    EXPECT_EQ(g.runs[1].kind, gli::Kind::Triangles);
    EXPECT_FLOAT_EQ(g.vertices[4].x, 6);
    EXPECT_FLOAT_EQ(g.vertices[4].r, 0);
    EXPECT_FLOAT_EQ(g.vertices[4].g, 1);
    EXPECT_FLOAT_EQ(g.vertices[7].x, 6);
    EXPECT_FLOAT_EQ(g.vertices[7].b, 1);
    EXPECT_FLOAT_EQ(g.vertices[6].r, 1);
}

// Grade labels go to gradeLabels when it is set and are dropped otherwise. redirect(nullptr) drops
// ordinary output but not labels. So x = 2, 5 and 7 vanish, and 6 still reaches labels.
TEST(Recorder, RedirectAndGradeLabelsChooseWhereVerticesGo)
{
    gli::Geometry main, labels;
    gli::Recorder r(main);
    const auto point = [&r](double x) {
        r.begin(Primitive::Lines);
        r.vertex(x, 0, 0);
        r.vertex(x, 1, 0);
        r.end();
    };
    point(1);
    // Without a place for them, labels are dropped.
    r.beginGradeLabel();
    point(2);
    r.endGradeLabel();
    r.gradeLabels = &labels;
    r.beginGradeLabel();
    point(3);
    r.endGradeLabel();
    point(4);
    r.redirect(nullptr);
    point(5);
    r.beginGradeLabel();
    point(6);
    r.endGradeLabel();
    point(7);
    EXPECT_EQ(xs(main), (std::vector<float>{1, 1, 4, 4}));
    EXPECT_EQ(xs(labels), (std::vector<float>{3, 3, 6, 6}));
    EXPECT_EQ(r.target(), nullptr);
}

} // namespace
