// What each drawing primitive records: thin lines as lines, wide lines and
// filled outlines as triangles seen from both sides, walls of a prism with
// culling off, nothing for benchwork or a wide line with no direction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/draw_item.h"
#include "drawing/poly_line3.h"
#include "drawing/primitive_list.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"

namespace {

struct Expected {
    std::string line;
    std::vector<std::string> points;
    // Vertices per run kind, in order.
    std::vector<std::pair<gli::Kind, int>> runs;
    float r, g, b; // the colour of the first vertex
};

gli::Geometry recorded(const Expected& c, bool withBase = false)
{
    std::unique_ptr<DrawItem> p(makePrimitive(c.line));
    for (const std::string& point : c.points)
        p->addPoint(point);
    if (withBase)
        if (auto* polygon = dynamic_cast<PolyLine3*>(p.get())) {
            polygon->hasBase = true;
            polygon->baseHeight = -1;
        }
    p->buildGeometry();
    gli::Geometry g;
    gli::Recorder recorder(g);
    p->record(recorder, {});
    return g;
}

const std::vector<std::string> kSquare{"0 0 1", "4 0 1", "4 4 1", "0 4 1"};

TEST(RecordedPrimitives, EachKindRecordsItsRunsInItsColour)
{
    using K = gli::Kind;
    const Expected cases[] = {
        // A thin line: one segment.
        {"L 16711680 0 -5 0 0 5 0 0", {}, {{K::Lines, 2}}, 1, 0, 0},
        // A wide line: a band of two triangles from above and two from below.
        {"L 16711680 1 -5 0 0 5 0 0", {}, {{K::Triangles, 12}}, 1, 0, 0},
        // A wide line too short to have a direction: nothing.
        {"L 16711680 1 0 0 0 0.005 0 0", {}, {}, 0, 0, 0},
        // A thin table edge.
        {"Q 65280 0 0 0 0 4 4 0", {}, {{K::Lines, 2}}, 0, 1, 0},
        // An outline: closed, four segments.
        {"Y 255 0 4", kSquare, {{K::Lines, 8}}, 0, 0, 1},
        // A filled outline: the square from above and from below.
        {"F 255 0 4", kSquare, {{K::Triangles, 12}}, 0, 0, 1},
        // A disc: fans of 90 triangles from above and from below.
        {"G 16776960 0 1.5 6 4", {}, {{K::Triangles, 540}}, 1, 1, 0},
        // A thin half circle: a strip of segments.
        {"A 255 0 4 6 4 0 270 180", {}, {{K::Lines, -1}}, 0, 0, 1},
        // Benchwork draws nothing; a text without a font neither.
        {"B 12632256 1.5 0 0 0 60 0 0 1", {}, {}, 0, 0, 0},
        {"Z 0 0 -1 0 0 18 \"Shed\"", {}, {}, 0, 0, 0},
    };
    for (const Expected& c : cases) {
        const gli::Geometry g = recorded(c);
        ASSERT_EQ(g.runs.size(), c.runs.size()) << c.line;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(g.runs[i].kind, c.runs[i].first) << c.line;
            if (c.runs[i].second >= 0)
                EXPECT_EQ(g.runs[i].count, c.runs[i].second) << c.line;
            else
                EXPECT_TRUE(g.runs[i].count > 2 && g.runs[i].count % 2 == 0) << c.line;
        }
        if (!g.empty()) {
            EXPECT_FLOAT_EQ(g.vertices[0].r, c.r) << c.line;
            EXPECT_FLOAT_EQ(g.vertices[0].g, c.g) << c.line;
            EXPECT_FLOAT_EQ(g.vertices[0].b, c.b) << c.line;
        }
    }
}

// A filled outline on a base: its top and bottom faces, then walls drawn
// from both sides, then the edges in the opposite colour.
TEST(RecordedPrimitives, PrismWallsShowFromBothSidesWithEdgesInTheOppositeColour)
{
    const gli::Geometry g = recorded({"F 255 0 4", kSquare, {}, 0, 0, 1}, true);
    ASSERT_EQ(g.runs.size(), 3u);
    EXPECT_EQ(g.runs[0].kind, gli::Kind::Triangles);
    EXPECT_EQ(g.runs[0].count, 12);
    // A strip round the four sides, closed: ten points, eight triangles.
    EXPECT_EQ(g.runs[1].kind, gli::Kind::TwoSided);
    EXPECT_EQ(g.runs[1].count, 24);
    // Four uprights, the top outline and the foot outline, four segments each.
    EXPECT_EQ(g.runs[2].kind, gli::Kind::Lines);
    EXPECT_EQ(g.runs[2].count, 24);
    const gli::Vertex& edge = g.vertices[static_cast<std::size_t>(g.runs[2].first)];
    EXPECT_FLOAT_EQ(edge.r, 1);
    EXPECT_FLOAT_EQ(edge.g, 1);
    EXPECT_FLOAT_EQ(edge.b, 0);
    for (int i = g.runs[1].first; i < g.runs[1].first + g.runs[1].count; ++i) {
        const float z = g.vertices[static_cast<std::size_t>(i)].z;
        EXPECT_TRUE(z == 1 || z == -1) << z;
    }
}

} // namespace
