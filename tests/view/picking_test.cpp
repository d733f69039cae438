#include <gtest/gtest.h>

#include <string>

#include "render_test_support.h"
#include "track/track_obj.h"

namespace {

// The item under a pixel of a fitted 200 x 200 view.
CXBase* pickAt(ViewedLayout& v, int x, int y)
{
    v.renderer.paintFrame(v.width, v.height);
    return v.scene().pickItem(x, y);
}

// The embankment and rails: warm greys, darker than the base plane.
bool isTrackColour(QRgb p)
{
    return qRed(p) < 190 && qRed(p) - qBlue(p) >= 8;
}

} // namespace

TEST(Picking, FrontOfTwoStackedItemsIsPicked)
{
    // Item 2 lies 3 inches above item 1 on the same plan; the camera looks down.
    ViewedLayout v(std::string(kMainLayer) + straightRecord(1, 0, 0, 0, 20, 0, 0) +
                   straightRecord(2, 0, 0, 3, 20, 0, 3));
    ASSERT_TRUE(v.loaded);
    CXBase* item = pickAt(v, 100, 100);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->number, 2);
    // Turned upside down (seen from below) the lower one is in front.
    ViewCamera::turnCamera(v.scene().camera.placement, 180, 0);
    ViewCamera::moveCamera(v.scene().camera.placement, 0, 0, 0);
    v.scene().camera.placement.m[14] = -40;
    item = pickAt(v, 100, 100);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->number, 1);
}

TEST(Picking, EmptySpaceAndBasePlanePickNothing)
{
    // Two tracks 10 inches apart: the middle of the picture is base plane only.
    ViewedLayout v(std::string(kMainLayer) + straightRecord(1, 0, 0, 0, 20, 0, 0) +
                   straightRecord(2, 0, 10, 0, 20, 10, 0));
    ASSERT_TRUE(v.loaded);
    EXPECT_EQ(pickAt(v, 100, 100), nullptr);
    EXPECT_EQ(pickAt(v, 2, 2), nullptr);
    // Right over the free end marker at (20, 0) the track behind it is picked.
    v.renderer.paintFrame(v.width, v.height);
    const Vector4 p = transformPoint(v.scene().camera.lastModelView, {19.9, 0, 0, 1});
    // Perspective: window x = 100 + 100 * (f / aspect) * x / -z, f = cot(17.5 deg).
    const double f = 1.0 / std::tan(17.5 * M_PI / 180);
    const int wx = static_cast<int>(100 + 100 * f * p[0] / -p[2]);
    const int wy = static_cast<int>(100 - 100 * f * p[1] / -p[2]);
    CXBase* item = v.scene().pickItem(wx, wy);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->number, 1);
}

TEST(Picking, HiddenLayersAndNoDocumentPickNothing)
{
    ViewedLayout v(std::string(kMainLayer) + straightRecord(1, 0, 0, 0, 20, 0, 0));
    ASSERT_TRUE(v.loaded);
    ASSERT_NE(pickAt(v, 100, 100), nullptr);
    v.doc.tables.layerVisible[0] = false;
    EXPECT_EQ(pickAt(v, 100, 100), nullptr);
    v.doc.tables.layerVisible[0] = true;
    v.scene().doc = nullptr;
    EXPECT_EQ(v.scene().pickItem(100, 100), nullptr);
}

TEST(Picking, NearestOfManyStackedItemsIsPicked)
{
    // However many items lie under the cursor, the highest one is nearest.
    for (const int count : {2, 17, 40}) {
        SCOPED_TRACE(count);
        std::string text = kMainLayer;
        for (int i = 0; i < count; ++i)
            text += straightRecord(i + 1, 0, 0, i, 20, 0, i);
        ViewedLayout v(text);
        ASSERT_TRUE(v.loaded);
        CXBase* item = pickAt(v, 100, 100);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->number, count);
    }
}

TEST(Picking, EveryTrackKindIsPickedFromItsDisplayLists)
{
    // Curves and turnouts compile tessellated bodies into their display
    // lists, which the selection pass replays: Mesa's selection mode crashed
    // on the strips and fans they held. One item per layout, fitted, so the
    // middle row of the picture crosses its track.
    struct Case {
        const char* kind;
        const char* record;
    };
    const Case cases[] = {
        {"curve", "CURVE 5 0 0 0 0 N 1 0 -20 0 20 0\nE 0.0 0.0 270.0\nE 20.0 -20.0 180.0\nEND$SEGS\n"},
        {"turnout", "TURNOUT 5 0 0 0 0 N 1 -6 0 0 0 \"Right\"\nS 0 0.35 0 0 12 0\nC 0 0.35 40 0 -40 0 15\n"
                    "E -6.0 0.0 270.0\nE 6.0 0.0 90.0\nE 4.3528 -1.3630 105.0\nEND$SEGS\n"},
        {"straight", "STRAIGHT 5 0 0 0 0 N 1 0 0 0 0\nE -10.0 0.0 270.0\nE 10.0 0.0 90.0\nEND$SEGS\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ViewedLayout v(std::string("SCALE N\n") + kMainLayer + c.record);
        ASSERT_TRUE(v.loaded);
        v.renderer.paintFrame(v.width, v.height);
        const QImage picture = v.render();
        // The track crosses the picture's middle row; pick where it is.
        int x = -1;
        for (int i = 0; i < v.width && x < 0; ++i)
            if (isTrackColour(picture.pixel(i, v.height / 2)))
                x = i;
        ASSERT_GE(x, 0) << "no track on the middle row";
        CXBase* item = pickAt(v, x + 2, v.height / 2);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->number, 5);
    }
}
