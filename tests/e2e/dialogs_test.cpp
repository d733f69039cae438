// The layers and base plane dialogs of the real window, opened from the
// View menu and worked with mouse and keys.

#include "program_fixture.h"

namespace {

// Two layers: "Main" with the straight T1 along the bottom, and "NYO&W"
// with the straight T2 above it. The ampersand is part of the name.
const char* const kTwoLayers = "VERSION 3 0\n"
                               "SCALE N\n"
                               "LAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n"
                               "LAYERS 1 1 0 0 10053171 0 0 0 0 \"NYO&W\"\n"
                               "STRAIGHT 1 0 0 0 0 N 1 0 0 0 0\n"
                               "\tE 0.0 0.0 270.0\n"
                               "\tE 40.0 0.0 90.0\n"
                               "\tEND$SEGS\n"
                               "STRAIGHT 2 1 0 0 0 N 1 0 0 0 0\n"
                               "\tE 0.0 15.0 270.0\n"
                               "\tE 40.0 15.0 90.0\n"
                               "\tEND$SEGS\n";

// The base plane's colour (0xC0C0C0 at alpha 0.9 on white) as it shows.
bool isBasePlanePixel(QRgb p)
{
    return qRed(p) >= 190 && qRed(p) <= 205 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
}

// View > Manage Layers and View > Base Plane, counted from "Status Bar".
constexpr int ManageLayersItem = 5;
constexpr int BasePlaneItem = 7;

} // namespace

class Dialogs : public ProgramTest {};

TEST_F(Dialogs, LayersDialogHidesALayerByItsCheckBoxAndTakesNoMnemonicFromItsName)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kTwoLayers));
    chooseMenuItem("v", ManageLayersItem);
    const unsigned long layers = session.waitForWindow("^Layers$");
    ASSERT_NO_FATAL_FAILURE(expectAlive("Manage Layers"));
    ASSERT_NE(layers, 0UL) << "no layers dialog";
    session.activate(layers);
    // The picture with the dialog over it.
    const QImage both = viewPicture();
    const int trackBoth = countPixels(both, isTrackPixel);
    ASSERT_GT(trackBoth, 1000);

    // "NYO&W" is a name, not "NYOW" with Alt+W as its key: Alt+W leaves the
    // layer shown.
    session.key("alt+w");
    session.settle(500);
    EXPECT_TRUE(viewPicture() == both) << "Alt+W toggled the layer named NYO&W";

    // The second check box (client pixels 10..300 x 60..80) hides "NYO&W".
    const QRect inside = session.windowGeometry(layers);
    session.mouseMove(inside.left() + 18, inside.top() + 70);
    session.click(E2eSession::Left);
    session.settle(500);
    ASSERT_NO_FATAL_FAILURE(expectAlive("clearing a layer"));
    const int trackOne = countPixels(viewPicture(), isTrackPixel);
    EXPECT_LT(trackOne, trackBoth * 7 / 10) << "clearing the layer did not hide its straight";
    EXPECT_GT(trackOne, trackBoth * 3 / 10) << "the other layer's straight went too";

    // Choosing the command again brings the open dialog to the front.
    chooseMenuItem("v", ManageLayersItem);
    EXPECT_EQ(session.visibleWindows("^Layers$").size(), 1u);
    session.activate(layers);
    session.key("Return");
    EXPECT_TRUE(session.waitForNoWindow("^Layers$")) << "OK did not close the layers dialog";
    ASSERT_NO_FATAL_FAILURE(expectAlive("closing the layers dialog"));
}

TEST_F(Dialogs, BasePlaneDialogShowsAndHidesThePlaneAndEscapeClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(startOn(kJunctionLayout));
    chooseMenuItem("v", BasePlaneItem);
    const unsigned long dialog = session.waitForWindow("^Base Plane Properties $");
    ASSERT_NO_FATAL_FAILURE(expectAlive("Base Plane"));
    ASSERT_NE(dialog, 0UL) << "no base plane dialog";
    const QRect inside = session.windowGeometry(dialog);
    // The picture with the dialog over it.
    const int planeShown = countPixels(viewPicture(), isBasePlanePixel);
    ASSERT_GT(planeShown, 10000) << "no base plane in the fitted view";

    // "Visible" sits at the dialog's top left.
    session.mouseMove(inside.left() + 16, inside.top() + 22);
    session.click(E2eSession::Left);
    session.settle(500);
    ASSERT_NO_FATAL_FAILURE(expectAlive("clicking Visible"));
    EXPECT_LT(countPixels(viewPicture(), isBasePlanePixel), planeShown / 20) << "the plane did not go";
    session.click(E2eSession::Left);
    session.settle(500);
    EXPECT_GT(countPixels(viewPicture(), isBasePlanePixel), planeShown * 9 / 10)
        << "the plane did not come back";

    session.activate(dialog);
    session.key("Escape");
    EXPECT_TRUE(session.waitForNoWindow("^Base Plane Properties $")) << "Escape did not close the dialog";
    chooseMenuItem("v", BasePlaneItem);
    EXPECT_NE(session.waitForWindow("^Base Plane Properties $"), 0UL) << "the dialog did not open again";
    ASSERT_NO_FATAL_FAILURE(expectAlive("opening the base plane dialog again"));
}
