#include <gtest/gtest.h>

#include <cmath>

#include "check/height_profile.h"
#include "check_fixture.h"
#include "ride/ride_network.h"

namespace {

// Three straights of 10 in climbing 0.5, 0.6 and 0.5 in, then a level one.
const std::string climbing =
    straight(1, "HO", 0, 0, 0.0, 0, 10, 0, 0.5, 2) + straight(2, "HO", 10, 0, 0.5, 1, 20, 0, 1.1, 3) +
    straight(3, "HO", 20, 0, 1.1, 2, 30, 0, 1.6, 4) + straight(4, "HO", 30, 0, 1.6, 3, 40, 0, 1.6, 0);

std::vector<int> itemsOf(const std::vector<ItemRoute>& route)
{
    std::vector<int> items;
    for (const ItemRoute& w : route)
        items.push_back(w.item);
    return items;
}

TEST(HeightProfile, HeightAgainstDistanceWithEachItemsGrade)
{
    CheckLayout layout(climbing);
    RideNetwork network(layout.doc.tables);
    const auto route = routeBetween(network, 1, 4);
    ASSERT_EQ(itemsOf(route), (std::vector<int>{1, 2, 3, 4}));
    const HeightProfile profile = heightProfile(route, layout.check());
    // Along the track, climb included: hypot(10, rise).
    const double l1 = std::hypot(10.0, 0.5), l2 = std::hypot(10.0, 0.6);
    const std::vector<std::pair<double, double>> expected = {
        {0, 0}, {l1, 0.5}, {l1 + l2, 1.1}, {2 * l1 + l2, 1.6}, {2 * l1 + l2 + 10, 1.6}};
    ASSERT_EQ(profile.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(profile.points[i].distance, expected[i].first, 1e-4) << i;
        EXPECT_NEAR(profile.points[i].height, expected[i].second, 1e-5) << i;
    }
    const double grades[] = {5.0, 6.0, 5.0, 0.0};
    ASSERT_EQ(profile.spans.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(profile.spans[i].item, static_cast<int>(i) + 1);
        EXPECT_NEAR(profile.spans[i].grade, grades[i], 1e-4);
    }
    EXPECT_NEAR(profile.heightAt(l1 / 2.0), 0.25, 1e-5);
}

TEST(HeightProfile, GradeProblemsMarkedAlongTheRoute)
{
    CheckLayout layout(climbing);
    RideNetwork network(layout.doc.tables);
    const HeightProfile profile = heightProfile(routeBetween(network, 1, 4), layout.check());
    // The stretch T1-T3 at the middle of each item, and the change from 5 %
    // to level where T3 meets T4.
    ASSERT_EQ(profile.marks.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(profile.marks[i].kind, ProblemKind::Grade);
        EXPECT_NEAR(profile.marks[i].at.distance, (profile.spans[i].from + profile.spans[i].to) / 2.0, 1e-9);
    }
    EXPECT_EQ(profile.marks[3].kind, ProblemKind::GradeChange);
    EXPECT_NEAR(profile.marks[3].at.distance, profile.spans[2].to, 1e-9);
    EXPECT_NEAR(profile.marks[3].at.height, 1.6, 1e-5);
}

TEST(HeightProfile, RunBackwardsGoesDown)
{
    CheckLayout layout(climbing);
    RideNetwork network(layout.doc.tables);
    const auto route = routeBetween(network, 4, 1);
    ASSERT_EQ(itemsOf(route), (std::vector<int>{4, 3, 2, 1}));
    const HeightProfile profile = heightProfile(route, {});
    EXPECT_NEAR(profile.points.front().height, 1.6, 1e-5);
    EXPECT_NEAR(profile.points.back().height, 0.0, 1e-5);
    EXPECT_NEAR(profile.spans[2].grade, -6.0, 1e-4);
}

TEST(HeightProfile, ClearanceMarkedWhereTheRoutePassesUnder)
{
    // T1 runs east at height 0 under T2, 3.5 in up, crossing at (10, 0).
    CheckLayout layout(straight(1, "HO", 0, 0, 0, 0, 20, 0, 0, 0) +
                       straight(2, "HO", 10, -10, 3.5, 0, 10, 10, 3.5, 0));
    RideNetwork network(layout.doc.tables);
    const HeightProfile profile = heightProfile(routeBetween(network, 1, 1), layout.check());
    ASSERT_EQ(profile.marks.size(), 1u);
    EXPECT_EQ(profile.marks[0].kind, ProblemKind::Clearance);
    EXPECT_NEAR(profile.marks[0].at.distance, 10.0, 0.25);
    EXPECT_NEAR(profile.marks[0].at.height, 0.0, 1e-9);
    EXPECT_NEAR(profile.marks[0].value, 3.5, 1e-6);
}

TEST(HeightProfile, NoWayBetweenSeparateTrack)
{
    CheckLayout layout(straight(1, "HO", 0, 0, 0, 0, 10, 0, 0, 0) +
                       straight(2, "HO", 0, 5, 0, 0, 10, 5, 0, 0));
    RideNetwork network(layout.doc.tables);
    EXPECT_TRUE(routeBetween(network, 1, 2).empty());
    EXPECT_TRUE(routeBetween(network, 1, 99).empty());
    EXPECT_TRUE(heightProfile({}, {}).empty());
}

TEST(HeightProfile, RealisticLayoutUpTheHelix)
{
    CRavloViewerDoc doc("");
    ASSERT_TRUE(doc.onOpenDocument(RAVLO_SOURCE_DIR "/examples/realistic_layout.mrv"));
    RideNetwork network(doc.tables);
    const auto route = routeBetween(network, 164, 172);
    ASSERT_EQ(itemsOf(route), (std::vector<int>{164, 165, 166, 167, 168, 169, 170, 171, 172}));
    const HeightProfile profile = heightProfile(route, checkPlan(doc.tables, {}));
    // Up 10 in at 1.936 % over 516.655 in of plan, then level on the upper
    // level; distances run along the track, climb included.
    const double climb = 10.0 / 516.655;
    EXPECT_NEAR(profile.spans[3].from, std::hypot(84.686, 84.686 * climb), 0.01);
    EXPECT_NEAR(profile.spans[3].to, std::hypot(516.655, 10.0), 0.01);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(profile.spans[static_cast<std::size_t>(i)].grade, 1.9355, 1e-3);
    for (std::size_t i = 4; i < profile.spans.size(); ++i)
        EXPECT_NEAR(profile.spans[i].grade, 0.0, 1e-6);
    EXPECT_NEAR(profile.heightAt(profile.spans[3].to), 10.0, 1e-4);
    // The helix's own clearance and the two where track runs in and out of
    // it: at least one mark for each, all on the climb.
    std::map<std::vector<int>, int> marks;
    for (const ProfileMark& m : profile.marks) {
        EXPECT_EQ(m.kind, ProblemKind::Clearance);
        EXPECT_LE(m.at.distance, profile.spans[4].to);
        ++marks[m.items];
    }
    EXPECT_GE(marks[(std::vector<int>{166, 167})], 2);
    EXPECT_GE(marks[(std::vector<int>{167, 168})], 2);
    // The helix (990 degrees) passes the place of its own problem, 79.4
    // degrees round from north, after 169.4, 529.4 and 889.4 degrees: three
    // marks one turn (157.08 in of plan) apart.
    std::vector<double> own;
    for (const ProfileMark& m : profile.marks)
        if (m.items == std::vector<int>{167})
            own.push_back(m.at.distance);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NEAR(own[1] - own[0], std::hypot(2 * 3.14159265 * 25, 3.0403), 0.5);
    EXPECT_NEAR(own[2] - own[1], std::hypot(2 * 3.14159265 * 25, 3.0403), 0.5);
}

} // namespace
