/*
 * Checks the rail mesh built from the default ScaleProfile: where the rail and embankment vertices
 * lie across a section, their normals and colours, the index lists that join sections at three
 * levels of detail, and the helix tube frame. Each test builds a mesh through defaultRails or
 * piece, reads its arrays() once and compares them with offsets written in millimetres. railJoints
 * turns an index list back into the pairs of sections it joins, so that the coarse levels can be
 * checked joint by joint.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/scale_profile.h"
#include "mesh/rail_mesh.h"

namespace {

// One millimetre in the unit that holds 25.4 of them; the expected offsets below are written in
// millimetres and scaled by it.
const double mm = 1 / 25.4;

// Every test starts from a default-constructed ScaleProfile, so all expected sizes are those of
// that profile.
RailMesh defaultRails()
{
    RailMesh mesh;
    mesh.setProfile(ScaleProfile());
    return mesh;
}

// Sections along x at unit spacing, the last one marked, with extra flags.
RailMesh piece(int sections, int flags = 0)
{
    // Each section sits at x = i with (0, 1, 0) as its across-track direction, so lateral offsets
    // land on y and heights on z.
    RailMesh mesh = defaultRails();
    // The last section carries LastSection, which the coarse levels need to close their final
    // joint (see the coarse-levels test).
    for (int i = 0; i < sections; ++i)
        mesh.addSection({double(i), 0, 0}, {0, 1, 0}, flags | (i == sections - 1 ? RailMesh::LastSection : 0),
                        0xFF8000);
    return mesh;
}

// The first index of every rail joint in a list: 72 indices per joint, the
// first triangle of the first quad starts at the earlier section's vertex 0.
std::vector<std::pair<int, int>> railJoints(const std::vector<int>& list)
{
    std::vector<std::pair<int, int>> joints;
    // Each step of 36 is one joint. Dividing by the 12 vertices of a section turns the first two
    // indices into section numbers: a quad starting {0, 12, ...} gives the pair (0, 1).
    for (std::size_t i = 0; i + 1 < list.size(); i += 36)
        joints.push_back({list[i] / 12, list[i + 1] / 12});
    return joints;
}

} // namespace

// A single section at height 1 has 12 rail vertices of three coordinates each, so 36 values.
TEST(RailMeshProfile, RailFacesLieAtTheGaugeAndRailWidth)
{
    RailMesh mesh = defaultRails();
    mesh.addSection({0, 0, 1}, {0, 1, 0}, 0, 0);
    const RailMesh::Arrays a = mesh.arrays();
    ASSERT_EQ(a.railVertices.size(), 36u);
    // (lateral offset, height) in millimetres for the twelve rail vertices.
    const double expected[12][2] = {{-9.15, -2}, {-9.15, 0}, {-9.15, 0}, {-8.25, 0}, {-8.25, 0}, {-8.25, -2},
                                    {8.25, -2},  {8.25, 0},  {8.25, 0},  {9.15, 0},  {9.15, 0},  {9.15, -2}};
    // Each rail has six vertices: two on its outer face, two on its top and two on its inner face.
    // Corners repeat because each face keeps its own normal. All of them lie in the plane x = 0 of
    // the section.
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(a.railVertices[3 * i], 0, 1e-12);
        EXPECT_NEAR(a.railVertices[3 * i + 1], expected[i][0] * mm, 1e-9) << i;
        EXPECT_NEAR(a.railVertices[3 * i + 2], 1 + expected[i][1] * mm, 1e-9) << i;
    }
    // Embankment: top edges 19 mm out at the rail foot, foot 29.5 mm out 9 mm down.
    const double embankment[4][2] = {{19, -2}, {29.5, -9}, {-29.5, -9}, {-19, -2}};
    // Embankment vertex order: right top, right foot, left foot, left top.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a.embankmentVertices[3 * i + 1], embankment[i][0] * mm, 1e-9) << i;
        EXPECT_NEAR(a.embankmentVertices[3 * i + 2], 1 + embankment[i][1] * mm, 1e-9) << i;
    }
    // The helix tube size comes from the same profile; the helix test places its frame corners
    // with these values.
    EXPECT_NEAR(mesh.tubeHalfWidth, 29 * mm, 1e-12);
    EXPECT_NEAR(mesh.tubeHeight, 72 * mm, 1e-12);
}

// With (1, 0, 0) across the track, the face normals point along x.
TEST(RailMeshSection, NormalsAndColoursFollowTheFaces)
{
    RailMesh mesh = defaultRails();
    mesh.addSection({0, 0, 0}, {1, 0, 0}, 0, 0xFF8000);
    const RailMesh::Arrays a = mesh.arrays();
    // -n, -n, up, up, n, n for each rail.
    const double normals[6][3] = {{-1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}};
    // i % 6: both rails use the same pattern, first face towards -n and last face towards +n, so
    // on the left rail the outer face points -n and on the right rail the inner face does.
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(a.railNormals[3 * i + k], normals[i % 6][k]) << i;
    // Colours are single-precision values widened to double, so exact equality holds only against
    // double(0.2f), not against 0.2.
    EXPECT_EQ(a.railColours[0], double(0.2f));
    EXPECT_EQ(a.railColours[2], double(0.4f));
    EXPECT_EQ(a.railColours[3 * 6 + 2], double(0.4f)) << "the right rail repeats the shades";
    const double embankmentNormals[4][3] = {{1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(a.embankmentNormals[3 * i + k], embankmentNormals[i][k]);
        // The layer colour is the packed section colour split into three bytes, highest first,
        // each divided by 255.
        EXPECT_DOUBLE_EQ(a.embankmentLayerColours[3 * i], 1.0);
        EXPECT_DOUBLE_EQ(a.embankmentLayerColours[3 * i + 1], 128 / 255.0);
        EXPECT_DOUBLE_EQ(a.embankmentLayerColours[3 * i + 2], 0.0);
    }
    EXPECT_EQ(a.embankmentColours[0], 0.718);
    EXPECT_EQ(a.embankmentColours[3], 0.558);
    // sectionCount counts joins between sections, not sections: a single section makes none.
    EXPECT_EQ(mesh.sectionCount, 0);
    for (const auto& list : a.railIndices)
        EXPECT_TRUE(list.empty()) << "one section joins nothing";
}

TEST(RailMeshLevels, StraightPieceJoinsItsTwoSectionsAtEveryLevel)
{
    const RailMesh mesh = piece(2);
    const RailMesh::Arrays a = mesh.arrays();
    EXPECT_EQ(mesh.sectionCount, 1);
    // 12 rail vertices and 4 embankment vertices for each of the two sections.
    EXPECT_EQ(a.railVertices.size(), 24u * 3);
    EXPECT_EQ(a.embankmentVertices.size(), 8u * 3);
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(a.railIndices[level].size(), 36u) << level;
        EXPECT_EQ(a.embankmentIndices[level].size(), 12u) << level;
    }
    // A rail quad pairs two neighbouring vertices of one section with the same two of the next, 12
    // further on, as triangles (a, a+12, a+13) and (a, a+13, a+1). Six faces of 6 indices give the
    // 36 of a joint.
    const std::vector<int> firstQuad(a.railIndices[0].begin(), a.railIndices[0].begin() + 6);
    EXPECT_EQ(firstQuad, (std::vector<int>{0, 12, 13, 0, 13, 1}));
    const std::vector<int> lastQuad(a.railIndices[0].end() - 6, a.railIndices[0].end());
    EXPECT_EQ(lastQuad, (std::vector<int>{10, 22, 23, 10, 23, 11}));
    // Without a helix only the two slopes are joined: vertices 0-1 on the right and 2-3 on the
    // left.
    EXPECT_EQ(a.embankmentIndices[0], (std::vector<int>{0, 4, 5, 0, 5, 1, 2, 6, 7, 2, 7, 3}));
    EXPECT_TRUE(a.helixFrameVertices.empty());
}

// Level 1 joins sections 0 and 1, then every fifth section from 1; level 2 every tenth. A shorter
// closing joint reaches the last section. With 23 sections level 1 runs 1, 6, 11, 16, 21 and then
// closes with (21, 22). With 6 sections it jumps straight from 1 to the last section, 5.
TEST(RailMeshLevels, CoarseLevelsJoinEveryFifthAndTenthAndCloseAtTheLast)
{
    const struct {
        int sections;
        std::vector<std::pair<int, int>> level1, level2;
    } cases[] = {
        {12, {{0, 1}, {1, 6}, {6, 11}}, {{0, 1}, {1, 11}}},
        {23, {{0, 1}, {1, 6}, {6, 11}, {11, 16}, {16, 21}, {21, 22}}, {{0, 1}, {1, 11}, {11, 21}, {21, 22}}},
        {6, {{0, 1}, {1, 5}}, {{0, 1}, {1, 5}}},
    };
    for (const auto& c : cases) {
        const RailMesh mesh = piece(c.sections);
        const RailMesh::Arrays a = mesh.arrays();
        EXPECT_EQ(a.railIndices[0].size(), 36u * (c.sections - 1));
        EXPECT_EQ(railJoints(a.railIndices[1]), c.level1) << c.sections;
        EXPECT_EQ(railJoints(a.railIndices[2]), c.level2) << c.sections;
        EXPECT_EQ(a.embankmentIndices[1].size(), 12u * c.level1.size());
        EXPECT_EQ(a.embankmentIndices[2].size(), 12u * c.level2.size());
        // Once LastSection has closed the piece, both the coarse rails and the coarse embankment
        // record the final section as the last one linked.
        EXPECT_EQ(mesh.lastLinked[RailMesh::Rails1], c.sections - 1);
        EXPECT_EQ(mesh.lastLinked[RailMesh::Embankment2], c.sections - 1);
    }
}

TEST(RailMeshHelix, TubeAndEmbankmentTopAndFootPerJoint)
{
    // Three sections with HelixTrack: four frame corners per section and two joints.
    const RailMesh mesh = piece(3, RailMesh::HelixTrack);
    const RailMesh::Arrays a = mesh.arrays();
    EXPECT_EQ(a.helixFrameVertices.size(), 12u * 3);
    EXPECT_EQ(a.helixFrameIndices.size(), 2u * 18);
    // In a helix each joint joins four embankment faces: foot, top and both slopes, 24 indices.
    EXPECT_EQ(a.embankmentIndices[0].size(), 2u * 24);
    // The second joint, sections 1 to 2: walls and roof between frame bases 4 and 8.
    const std::vector<int> secondJoint(a.helixFrameIndices.begin() + 18, a.helixFrameIndices.begin() + 24);
    EXPECT_EQ(secondJoint, (std::vector<int>{4, 8, 9, 4, 9, 5}));
    // The first joint's foot and top faces come before its slopes.
    const std::vector<int> faces(a.embankmentIndices[0].begin(), a.embankmentIndices[0].begin() + 12);
    // Foot quad from right foot 1 to left foot 2, then top quad from left top 3 to right top 0.
    EXPECT_EQ(faces, (std::vector<int>{1, 5, 6, 1, 6, 2, 3, 7, 4, 3, 4, 0}));
    // Frame vertices of section 0: the tube's floor corners and roof corners.
    const double W = 29 * mm, U = 72 * mm;
    const double frame[4][2] = {{-W, 0}, {-W, U}, {W, U}, {W, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a.helixFrameVertices[3 * i + 1], frame[i][0], 1e-12);
        EXPECT_NEAR(a.helixFrameVertices[3 * i + 2], frame[i][1], 1e-12);
    }
}
