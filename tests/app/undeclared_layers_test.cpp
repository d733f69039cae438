// A planner file that draws its room (magenta), benchwork (green) and fascia
// (purple) lines on layers 1 to 3 and declares only layer 0: it checks clean,
// and a picture with the drawings shows every one of those layers.
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/command_run.h"

namespace {

const std::string Layout = std::string(RAVLO_FIXTURES) + "/undeclared_layers.mrv";

int pixelsOf(const QImage& picture, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++n;
    return n;
}

TEST(UndeclaredLayers, CheckFindsNothingToSay)
{
    const CommandRun r = runProgram("--check " + Layout);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST(UndeclaredLayers, PictureShowsTheLinesOfEveryLayer)
{
    const std::string picture = testing::TempDir() + "undeclared_layers.png";
    std::filesystem::remove(picture);
    ASSERT_EQ(runProgram("--render " + picture + " --size 640x400 --structures " + Layout).status, 0);
    const QImage image(QString::fromStdString(picture));
    ASSERT_EQ(image.size(), QSize(640, 400));
    // Fitted on the track along the back shelf: the back wall above it (one
    // inch wide), the shelf with its joists and the fascia marks below it.
    EXPECT_GT(pixelsOf(image, qRgb(255, 0, 255)), 640) << "no room outline (layer 1)";
    EXPECT_GT(pixelsOf(image, qRgb(0, 192, 0)), 2000) << "no benchwork (layer 2)";
    EXPECT_GT(pixelsOf(image, qRgb(128, 0, 128)), 300) << "no fascia (layer 3)";
    std::filesystem::remove(picture);
}

} // namespace
