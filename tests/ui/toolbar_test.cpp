// The toolbar's buttons: each names its command in a tooltip, and the Ride
// button shows a locomotive rather than something that reads as text.
#include <QAction>
#include <QImage>
#include <QToolBar>

#include "frame_fixture.h"

namespace {

TEST_F(FrameTest, EveryToolbarButtonNamesItsCommandInATooltip)
{
    auto* toolbar = frame->findChild<QToolBar*>(QStringLiteral("Toolbar"));
    ASSERT_NE(toolbar, nullptr);
    QStringList tips;
    for (QAction* button : toolbar->actions())
        if (!button->isSeparator())
            tips << button->toolTip();
    EXPECT_EQ(tips, (QStringList{"Zoom", "Pan", "Turn", "Roll", "Fit", "Ride", "Plan Check", "Top", "Oblique",
                                 "Front", "Side"}));
    EXPECT_EQ(frame->action(CmdZoom)->toolTip(), QStringLiteral("Zoom"));
    EXPECT_EQ(frame->action(CmdFit)->toolTip(), QStringLiteral("Fit"));
}

// The Ride button's 16 x 15 picture: a body filled dark from side to side in
// its middle, and a lit (yellow) headlight.
TEST_F(FrameTest, RideButtonShowsALocomotiveFront)
{
    const QImage picture =
        frame->action(CmdRide)->icon().pixmap(QSize(16, 15)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(16, 15));
    int body = 0, middle = 0, light = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) > 150 && qBlue(p) < 120)
                ++light;
            if (x >= 3 && x <= 12 && y >= 7 && y <= 11) {
                ++middle;
                if (qAlpha(p) > 200)
                    ++body;
            }
        }
    EXPECT_EQ(middle, 50);
    EXPECT_GE(body, 45) << "the body is not filled";
    EXPECT_GE(light, 3) << "no headlight";
}

} // namespace
