// Pictures drawn where no display server runs: this program is started with
// DISPLAY and WAYLAND_DISPLAY cleared, and the program under test draws on a
// surfaceless OpenGL context.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/command_run.h"
#include "../support/temp_layout.h"

namespace {

// An L of track: 60 inches east along y = 0, then 30 inches north along
// x = 60, climbing to 6 inches.
const char* const LLayout = "LAYERS 0 1 0 0 8421504 0 0 0 0 \"Main\"\n"
                            "STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270 9 0 0 0\nE 60 0 90 9 0 0 0\nEND\n"
                            "STRAIGHT 2 0 0 0 0 HO 1\nE 60 0 180 9 0 0 0\nE 60 30 0 9 0 0 6\nEND\n";

// The smallest rectangle holding every pixel that is not (nearly) white.
QRect drawnArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 230 || qGreen(p) < 230 || qBlue(p) < 230)
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

struct Output {
    std::string path = testing::TempDir() + "headless_picture.png";
    Output() { std::filesystem::remove(path); }
    ~Output() { std::filesystem::remove(path); }
};

class HeadlessRender : public testing::TestWithParam<const char*> {};

} // namespace

TEST(Headless, NoDisplayIsReachable)
{
    EXPECT_EQ(std::getenv("DISPLAY"), nullptr);
    EXPECT_EQ(std::getenv("WAYLAND_DISPLAY"), nullptr);
}

TEST_P(HeadlessRender, DrawsTheWholeLayoutInTheView)
{
    TempLayout layout(LLayout);
    Output out;
    const std::string view = GetParam();
    const CommandRun r =
        runProgram("--render " + out.path + " --size 320x200 --view " + view + " " + layout.path());
    ASSERT_EQ(r.status, 0);
    const QImage picture(QString::fromStdString(out.path));
    ASSERT_EQ(picture.size(), QSize(320, 200));
    const QRect area = drawnArea(picture);
    ASSERT_FALSE(area.isNull()) << "the picture is blank";
    // The layout spans most of the picture one way, and stays inside it.
    EXPECT_TRUE(area.width() > 0.5 * 320 || area.height() > 0.5 * 200)
        << view << ": drawn " << area.width() << "x" << area.height();
    EXPECT_GE(area.left(), 1) << view;
    EXPECT_LE(area.right(), 318) << view;
}

INSTANTIATE_TEST_SUITE_P(Views, HeadlessRender, testing::Values("top", "oblique", "front", "side"));

TEST(Headless, ViewsShowTheLayoutFromTheirOwnSide)
{
    TempLayout layout(LLayout);
    Output out;
    auto areaOf = [&](const std::string& view) {
        EXPECT_EQ(runProgram("--render " + out.path + " --size 320x200 --view " + view + " " + layout.path())
                      .status,
                  0);
        return drawnArea(QImage(QString::fromStdString(out.path)));
    };
    const QRect top = areaOf("top"), front = areaOf("front"), side = areaOf("side");
    // From above, the L is 60 wide and 30 deep; from the south the track lies
    // nearly flat across the picture; from the east the 30-inch leg climbs
    // 6 inches and the 60-inch leg shows end on.
    EXPECT_GT(top.height(), 0.3 * top.width());
    EXPECT_LT(front.height(), 0.5 * front.width());
    EXPECT_LT(side.height(), 0.5 * side.width());
    EXPECT_NE(front, side);
}

TEST(Headless, ThumbnailFollowsTheLayoutsShapeWithinItsSize)
{
    struct Case {
        const char* text;
        int size;
        QSize expected;
    };
    // 60 x 30: twice as wide as deep. 60 x 10: clamped to 2:1. 20 x 40: tall.
    const Case cases[] = {
        {LLayout, 256, {256, 128}},
        {"STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270\nE 60 10 90\nEND\n", 128, {128, 64}},
        {"STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 180\nE 20 40 0\nEND\n", 100, {50, 100}},
    };
    for (const Case& c : cases) {
        TempLayout layout(c.text);
        Output out;
        const CommandRun r =
            runProgram("--thumbnail " + layout.path() + " " + out.path + " " + std::to_string(c.size));
        ASSERT_EQ(r.status, 0) << c.size;
        const QImage picture(QString::fromStdString(out.path));
        // The bounds reach a little beyond the track's centre line (its
        // embankment), which widens the shorter side a little.
        EXPECT_EQ(std::max(picture.width(), picture.height()), c.size);
        EXPECT_EQ(picture.width() >= picture.height(), c.expected.width() >= c.expected.height());
        EXPECT_NEAR(std::min(picture.width(), picture.height()),
                    std::min(c.expected.width(), c.expected.height()), 0.08 * c.size);
        EXPECT_FALSE(drawnArea(picture).isNull()) << "blank thumbnail";
    }
}

TEST(Headless, UnreadableLayoutWritesNoPicture)
{
    Output out;
    EXPECT_EQ(runProgram("--render " + out.path + " /nonexistent/layout.mrv").status, 2);
    EXPECT_EQ(runProgram("--thumbnail /nonexistent/layout.mrv " + out.path + " 128").status, 2);
    EXPECT_FALSE(std::filesystem::exists(out.path));
}
