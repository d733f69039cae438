// Grade labels show while the eye is within 100 inches of their item's
// centre, height labels while it is within 100 inches of their end; during a
// ride neither shows nearer than the clearance. The window draws them from
// glyphs placed once; each item recorded afresh for a picture draws them
// with it, and both show them at the same distances.
#include <gtest/gtest.h>

#include <QImage>

#include "item_by_item.h"
#include "render_test_support.h"
#include "stream_drawing.h"

namespace {

// A straight HO track rising from (200, 0, 0) to (220, 0, 1), away from the
// axes: its grade label "5.00%" lies flat above its middle (210, 0, 0.5),
// its free ends carry the heights given in the file, in red.
std::string risingTrack()
{
    return "VERSION 3 0\nSCALE HO\n" + std::string(kMainLayer) + straightRecord(1, 200, 0, 0, 220, 0, 1) +
           "END$TRACKS\n";
}

// Looks straight down on (x, y, z) from `height` above it.
void lookDown(ViewedLayout& v, double x, double y, double z, double height)
{
    v.scene().camera.placement = lookAt({x, y, z + height}, {x, y, z}, {0, 1, 0});
    v.scene().camera.rotation = FloatMatrix();
}

struct LabelCase {
    double height; // of the eye above the item's centre
    bool shown;
};

class GradeLabelDistance : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GradeLabelDistance, ShowsWithinOneHundredInchesOfTheItemCentre)
{
    const LabelCase c = GetParam();
    // 800 x 600: the label's em covers about 9 pixels at 100 inches, which
    // draws extruded glyphs: the window's thinned ones, the fine ones item
    // by item.
    ViewedLayout v(risingTrack(), 800, 600);
    ASSERT_TRUE(v.loaded);
    lookDown(v, 210, 0, 0.5, c.height);
    const int batched = countPixels(v.render(), isPureBlue);
    const int direct = countPixels(drawnItemByItem(v.renderer, v.width, v.height), isPureBlue);
    if (c.shown) {
        EXPECT_GT(direct, 15) << c.height;
        EXPECT_NEAR(batched, direct, direct / 10 + 3) << c.height;
    } else {
        EXPECT_EQ(direct, 0) << c.height;
        EXPECT_EQ(batched, 0) << c.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, GradeLabelDistance,
                         ::testing::Values(LabelCase{30, true}, LabelCase{99.5, true},
                                           LabelCase{100.5, false}, LabelCase{150, false}));

// Looking down on the upper end (220, 0, 1) from `height`, the item's centre
// lies beyond 100 inches; the end's red height label "1.0" shows within 100
// inches of the end, over the red of the buffer stop that shows at every
// distance.
TEST(HeightLabelDistance, ShowsWithinOneHundredInchesOfTheEnd)
{
    ViewedLayout v(risingTrack(), 800, 600);
    ASSERT_TRUE(v.loaded);
    v.scene().useCentimetres = false;
    const auto reds = [&](double height, bool itemByItem) {
        lookDown(v, 220, 0, 1, height);
        return countPixels(itemByItem ? drawnItemByItem(v.renderer, v.width, v.height) : v.render(), isRed);
    };
    for (bool itemByItem : {false, true}) {
        const int inside = reds(99.5, itemByItem), outside = reds(100.5, itemByItem);
        EXPECT_GT(inside, outside + 15) << itemByItem;
    }
    // The window shows as much label red as each item recorded afresh.
    const int batched = reds(99.5, false) - reds(100.5, false);
    const int direct = reds(99.5, true) - reds(100.5, true);
    EXPECT_NEAR(batched, direct, direct / 10 + 3);
}

// Switching between centimetres and inches changes the height labels'
// texts: "2.5" and "1.0" differ in shape, so their red pixels differ.
TEST(HeightLabelDistance, FollowsTheUnitBetweenFrames)
{
    ViewedLayout v(risingTrack(), 800, 600);
    ASSERT_TRUE(v.loaded);
    lookDown(v, 220, 0, 1, 30);
    v.scene().useCentimetres = false;
    const QImage inches = v.render();
    v.scene().useCentimetres = true;
    const QImage centimetres = v.render();
    const QImage direct = drawnItemByItem(v.renderer, v.width, v.height);
    EXPECT_NE(countPixels(inches, isRed), countPixels(centimetres, isRed));
    EXPECT_NEAR(countPixels(centimetres, isRed), countPixels(direct, isRed),
                countPixels(direct, isRed) / 20 + 3);
}

// During a ride the labels nearer the eye than the clearance are left out.
TEST(GradeLabelDistance, LeftOutNearerThanTheRideClearance)
{
    ViewedLayout v(risingTrack(), 800, 600);
    ASSERT_TRUE(v.loaded);
    lookDown(v, 210, 0, 0.5, 40);
    v.scene().rideClearance = 30;
    EXPECT_GT(countPixels(v.render(), isPureBlue), 15);
    v.scene().rideClearance = 50;
    EXPECT_EQ(countPixels(v.render(), isPureBlue), 0);
}

// Grade labels follow "Elevations" between frames.
TEST(GradeLabelDistance, HiddenWithElevationsOff)
{
    ViewedLayout v(risingTrack(), 800, 600);
    ASSERT_TRUE(v.loaded);
    lookDown(v, 210, 0, 0.5, 40);
    EXPECT_GT(countPixels(v.render(), isPureBlue), 15);
    v.scene().drawGrades = 0;
    EXPECT_EQ(countPixels(v.render(), isPureBlue), 0);
    v.scene().drawGrades = 2;
    EXPECT_GT(countPixels(v.render(), isPureBlue), 15);
}

} // namespace

namespace {

// Seen from below, a label shows its back face: the upper end's height label
// reaches past the end of the track, with nothing under that half of it.
TEST(HeightLabelDistance, SeenFromBelowShowsItsBack)
{
    ViewedLayout v(risingTrack(), 800, 600);
    ASSERT_TRUE(v.loaded);
    v.scene().useCentimetres = false;
    // The base plane would tint the view from below.
    v.doc.showBasePlane = false;
    v.scene().camera.placement = lookAt({223, 0, -15}, {220.8, 0, 1.5}, {0, 0, 1});
    v.scene().camera.rotation = FloatMatrix();
    const int batched = countPixels(v.render(), isRed);
    const int direct = countPixels(drawnItemByItem(v.renderer, v.width, v.height), isRed);
    v.scene().drawGrades = 0;
    const int unlabelled = countPixels(drawnItemByItem(v.renderer, v.width, v.height), isRed);
    EXPECT_GT(direct, unlabelled + 30);
    EXPECT_NEAR(batched, direct, (direct - unlabelled) / 10 + 3);
}

} // namespace

namespace {

// Labels wholly outside the picture are left out before drawing; one whose
// middle lies outside but whose first glyphs reach into the picture still
// shows them. The label "5.00%" runs north (+y) about 2.3 inches centred on
// y = 0; looking down from 30 inches at 800 x 600 the picture reaches 9.46
// inches north and south of its middle.
TEST(LabelCulling, ALabelReachingIntoThePictureShowsItsPart)
{
    ViewedLayout v(risingTrack(), 800, 600);
    ASSERT_TRUE(v.loaded);
    // (picture middle north of the label, label pixels expected)
    const struct {
        double y;
        bool shown;
    } cases[] = {{-10.2, true}, {-9.6, true}, {-12, false}, {12, false}, {0, true}};
    for (const auto& c : cases) {
        lookDown(v, 210, c.y, 0.5, 30);
        const int batched = countPixels(v.render(), isPureBlue);
        const int direct = countPixels(drawnItemByItem(v.renderer, v.width, v.height), isPureBlue);
        if (c.shown) {
            EXPECT_GT(direct, 10) << c.y;
            EXPECT_NEAR(batched, direct, direct / 20 + 3) << c.y;
        } else {
            EXPECT_EQ(direct, 0) << c.y;
            EXPECT_EQ(batched, 0) << c.y;
        }
    }
}

} // namespace
