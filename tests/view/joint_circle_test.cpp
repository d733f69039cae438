// The blue circle at a joint is drawn by the window from one shape per form
// placed at every joint; during a ride it is left out while the eye is
// nearer than the clearance, as each item recorded afresh leaves it out.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "view/end_marker.h"

#include "item_by_item.h"
#include "render_test_support.h"
#include "stream_drawing.h"

namespace {

// Two N-scale straights joined end to end at (210, 0, 0), away from the
// axes; their far ends are free.
std::string joinedPair()
{
    return "VERSION 3 0\nSCALE N\n" + std::string(kMainLayer) +
           "STRAIGHT 1 0 0 0 0 N 1 0 0 0 0\n\tE 190 0 270.0 9 0 0 0.000\n\tT 2 210 0 90.0\n\tEND$SEGS\n"
           "STRAIGHT 2 0 0 0 0 N 1 0 0 0 0\n\tT 1 210 0 270.0\n\tE 230 0 90.0 9 0 0 0.000\n\tEND$SEGS\n"
           "END$TRACKS\n";
}

struct ClearanceCase {
    double clearance; // 0: not riding
    bool shown;
};

class JointCircleClearance : public ::testing::TestWithParam<ClearanceCase> {};

// Blue of the circle, its smoothed sides included (the rails cross it and
// hide some of it).
bool isCircleBlue(QRgb p)
{
    return qBlue(p) > 150 && qRed(p) < 120 && qGreen(p) < 120 && qBlue(p) - qRed(p) > 80;
}

// Looking down on the joint from 2 inches, the circle (radius 0.05) is
// about 24 pixels across its radius: its finest form.
TEST_P(JointCircleClearance, LeftOutNearerThanTheRideClearance)
{
    const ClearanceCase c = GetParam();
    ViewedLayout v(joinedPair(), 800, 600);
    ASSERT_TRUE(v.loaded);
    v.doc.showBasePlane = false;
    v.scene().camera.placement = lookAt({210, 0, 2}, {210, 0, 0}, {0, 1, 0});
    v.scene().camera.rotation = FloatMatrix();
    v.scene().rideClearance = c.clearance;
    const int batched = countPixels(v.render(), isCircleBlue);
    const int direct = countPixels(drawnItemByItem(v.renderer, v.width, v.height), isCircleBlue);
    if (c.shown) {
        // A ring of about 150 pixels around, a pixel or two wide, less
        // where the rails cross it.
        EXPECT_GT(direct, 80) << c.clearance;
        // Lines lying on the faces they cross meet them at equal depth,
        // which the window and the items recorded afresh settle apart.
        EXPECT_NEAR(batched, direct, direct / 5 + 5) << c.clearance;
    } else {
        EXPECT_EQ(direct, 0) << c.clearance;
        EXPECT_EQ(batched, 0) << c.clearance;
    }
}

// Far away, a circle under half a pixel across its radius is a dot: a
// stroke across the joint instead of a loop, which the window draws in the
// joint's blue at the joint and nowhere else.
TEST(JointCircleDot, FarCircleIsABlueDotAtTheJoint)
{
    const gli::Geometry dot = jointCircleShape(2), coarse = jointCircleShape(1);
    ASSERT_EQ(dot.runs.size(), 1u);
    EXPECT_EQ(dot.runs[0].kind, gli::Kind::Lines);
    EXPECT_EQ(dot.vertices.size(), 2u);
    EXPECT_EQ(coarse.vertices.size(), 16u) << "eight segments";
    for (const gli::Vertex& v : dot.vertices)
        EXPECT_NEAR(std::hypot(v.x, v.y), 0.05, 1e-6);

    ViewedLayout v(joinedPair(), 600, 600);
    ASSERT_TRUE(v.loaded);
    v.doc.showBasePlane = false;
    // 150 inches above the joint: 600 rows at 35 degrees give a radius of
    // 0.05 * 951 / 150 = 0.32 pixels.
    v.scene().camera.placement = lookAt({210, 0, 150}, {210, 0, 0}, {0, 1, 0});
    v.scene().camera.rotation = FloatMatrix();
    const QImage picture = v.render();
    const auto blueish = [](QRgb p) { return qBlue(p) - qRed(p) > 30 && qBlue(p) - qGreen(p) > 30; };
    int inside = 0, outside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (blueish(picture.pixel(x, y)))
                ++(std::abs(x - 300) <= 2 && std::abs(y - 300) <= 2 ? inside : outside);
    EXPECT_GE(inside, 1);
    EXPECT_LE(inside, 9);
    // The axes' blue z arrow stands at the origin, far out of this picture.
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Clearances, JointCircleClearance,
                         ::testing::Values(ClearanceCase{0, true}, ClearanceCase{1.5, true},
                                           ClearanceCase{2.5, false}));

} // namespace
