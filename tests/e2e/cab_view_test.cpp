// The view from the cab of a ride through the realistic example, drawn by the
// built program: the planner's marks (height labels, joint circles) near the
// eye are left out, so none of them fills the picture, and a sky stands
// above the horizon.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "../support/command_run.h"

namespace {

const std::string kExample = std::string(RAVLO_SOURCE_DIR) + "/examples/realistic_layout.mrv";

bool isLabelGreen(QRgb p)
{
    return qGreen(p) > 180 && qRed(p) < 90 && qBlue(p) < 90;
}

bool isMarkerBlue(QRgb p)
{
    return qBlue(p) > 180 && qRed(p) < 90 && qGreen(p) < 90;
}

double share(const QImage& picture, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += test(picture.pixel(x, y)) ? 1 : 0;
    return static_cast<double>(n) / (picture.width() * picture.height());
}

QImage cabPicture(int item, double at)
{
    const std::string out = testing::TempDir() + "cab_view.png";
    std::filesystem::remove(out);
    const CommandRun r = runProgram("--render " + out + " --size 400x250 --ride T" + std::to_string(item) +
                                    " --at " + std::to_string(at) + " " + kExample);
    EXPECT_EQ(r.status, 0) << "T" << item;
    QImage picture(QString::fromStdString(out));
    std::filesystem::remove(out);
    return picture;
}

} // namespace

// Stops along the main line, the helix and the yard: just past an end, and
// an inch or less before the next (most pieces are 10 in long), where a
// height label stands right in front of the eye.
TEST(CabView, NoLabelOrMarkerFillsThePicture)
{
    int rides = 0;
    for (int item : {1, 4, 7, 12, 20, 30, 45, 60, 80, 100, 120, 140}) {
        for (double at : {0.3, 3.0, 9.0, 9.5}) {
            const QImage picture = cabPicture(item, at);
            if (picture.isNull())
                continue;
            ++rides;
            EXPECT_LE(share(picture, isLabelGreen), 0.005) << "T" << item << " at " << at;
            EXPECT_LE(share(picture, isMarkerBlue), 0.005) << "T" << item << " at " << at;
        }
    }
    EXPECT_GE(rides, 40) << "too few rides started";
}

// Above the horizon a sky, pale near it and bluer at the top; not white.
TEST(CabView, SkyIsAGradientAboveTheHorizon)
{
    const QImage picture = cabPicture(1, 3.0);
    ASSERT_FALSE(picture.isNull());
    const QRgb top = picture.pixel(picture.width() / 2, 1);
    const QRgb lower = picture.pixel(picture.width() / 2, picture.height() / 3);
    EXPECT_NE(top, qRgb(255, 255, 255));
    EXPECT_GT(qBlue(top) - qRed(top), 40) << "the top of the picture is not sky blue";
    // Paler towards the horizon: more red and green in the mix.
    EXPECT_GT(qRed(lower), qRed(top) + 10);
}
