// Pictures drawn where no display server runs: this program is started with
// DISPLAY and WAYLAND_DISPLAY cleared, and the program under test draws on a
// surfaceless OpenGL context.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "../support/command_run.h"
#include "../support/temp_layout.h"

namespace {

// An L of track: 60 inches east along y = 0, then 30 inches north along
// x = 60, climbing to 6 inches.
const char* const LLayout = "LAYERS 0 1 0 0 8421504 0 0 0 0 \"Main\"\n"
                            "STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270 9 0 0 0\nE 60 0 90 9 0 0 0\nEND\n"
                            "STRAIGHT 2 0 0 0 0 HO 1\nE 60 0 180 9 0 0 0\nE 60 30 0 9 0 0 6\nEND\n";

// Pixels of the track: its embankment (warm greys, redder than blue) and its
// rails (greys with a blue cast). The base plane (grey 198), the white
// background and the axes are none of them.
bool isTrackPixel(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    const bool embankment = r > 70 && r < 190 && r - b >= 8 && g <= r;
    const bool rail = r >= 80 && r <= 140 && std::abs(r - g) <= 4 && b - r >= 18;
    return embankment || rail;
}

// Where the track lies in a picture: the smallest rectangle holding its
// pixels, their number, and the mean height (row) of those in the leftmost
// and in the rightmost four columns of that rectangle.
struct TrackShape {
    QRect area;
    int pixels = 0;
    double leftRow = 0, rightRow = 0;
    double ratio() const { return area.isEmpty() ? 0.0 : double(area.height()) / area.width(); }
};

TrackShape trackShape(const QImage& image)
{
    TrackShape shape;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isTrackPixel(image.pixel(x, y))) {
                shape.area |= QRect(x, y, 1, 1);
                ++shape.pixels;
            }
    double leftSum = 0, rightSum = 0;
    int left = 0, right = 0;
    for (int y = shape.area.top(); y <= shape.area.bottom(); ++y)
        for (int x = shape.area.left(); x <= shape.area.right(); ++x) {
            if (!isTrackPixel(image.pixel(x, y)))
                continue;
            if (x <= shape.area.left() + 3) {
                leftSum += y;
                ++left;
            }
            if (x >= shape.area.right() - 3) {
                rightSum += y;
                ++right;
            }
        }
    shape.leftRow = left ? leftSum / left : 0;
    shape.rightRow = right ? rightSum / right : 0;
    return shape;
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
    const TrackShape track = trackShape(picture);
    ASSERT_GT(track.pixels, 400) << view << ": no track in the picture";
    // The layout spans most of the picture one way, and stays inside it.
    const QRect& area = track.area;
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
    auto shapeOf = [&](const std::string& view) {
        EXPECT_EQ(runProgram("--render " + out.path + " --size 320x200 --view " + view + " " + layout.path())
                      .status,
                  0);
        return trackShape(QImage(QString::fromStdString(out.path)));
    };
    const TrackShape top = shapeOf("top"), oblique = shapeOf("oblique"), front = shapeOf("front"),
                     side = shapeOf("side");
    for (const TrackShape* s : {&top, &oblique, &front, &side})
        ASSERT_GT(s->pixels, 300);
    // From above, the L is 60 wide and 30 deep: its west end at the bottom
    // left, its north leg reaching the top at the right.
    EXPECT_NEAR(top.ratio(), 0.5, 0.1);
    EXPECT_GT(top.leftRow - top.rightRow, 0.6 * top.area.height());
    // From the south above, the plan is foreshortened and the far (west)
    // end shows higher than the near corner at the right.
    EXPECT_GT(oblique.ratio(), 0.25);
    EXPECT_LT(oblique.leftRow, oblique.rightRow);
    // From the south the track lies nearly flat across the picture, its two
    // ends at one height; the climbing leg runs away from the eye.
    EXPECT_LT(front.ratio(), 0.15);
    EXPECT_GT(front.area.width(), 0.8 * 320);
    EXPECT_NEAR(front.leftRow, front.rightRow, 0.2 * front.area.height());
    // From the east the 30-inch leg climbs 6 inches from left to right; the
    // 60-inch leg shows end on at its foot.
    EXPECT_GT(side.ratio(), 0.15);
    EXPECT_LT(side.ratio(), 0.35);
    EXPECT_GT(side.leftRow - side.rightRow, 0.6 * side.area.height());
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
        // The track fills the thumbnail along its longer side.
        const TrackShape track = trackShape(picture);
        EXPECT_GT(track.pixels, c.size * 2) << "no track in the thumbnail";
        EXPECT_GT(std::max(track.area.width(), track.area.height()), 0.85 * c.size);
    }
}

TEST(Headless, UnreadableLayoutWritesNoPicture)
{
    Output out;
    EXPECT_EQ(runProgram("--render " + out.path + " /nonexistent/layout.mrv").status, 2);
    EXPECT_EQ(runProgram("--thumbnail /nonexistent/layout.mrv " + out.path + " 128").status, 2);
    EXPECT_FALSE(std::filesystem::exists(out.path));
}

// A picture that cannot be written is a failure, said on one line: into a
// folder that does not exist, or onto a folder's own name.
TEST(Headless, UnwritablePictureFailsWithAMessage)
{
    TempLayout layout(LLayout);
    const std::string errors = testing::TempDir() + "unwritable_errors.txt";
    const std::string folder = testing::TempDir();
    const std::string targets[] = {"/nonexistent/folder/p.png", folder};
    int ran = 0;
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        EXPECT_EQ(runProgram("--render " + target + " --size 64x48 " + layout.path(), errors).status, 2);
        std::ifstream in(errors, std::ios::binary);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(said, "ravloviewer: cannot write " + target + "\n");
        ++ran;
    }
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove(errors);
}

// Pictures are 8-bit RGB PNG files that read back as drawn.
TEST(Headless, PictureIsAnRgbPng)
{
    TempLayout layout(LLayout);
    Output out;
    ASSERT_EQ(runProgram("--render " + out.path + " --size 320x200 " + layout.path()).status, 0);
    std::ifstream in(out.path, std::ios::binary);
    std::string head(26, '\0');
    in.read(head.data(), 26);
    EXPECT_EQ(head.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(head.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(head[24])), 8) << "bit depth";
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(head[25])), 2) << "colour type RGB";
    const QImage picture(QString::fromStdString(out.path));
    ASSERT_EQ(picture.size(), QSize(320, 200));
    EXPECT_GT(trackShape(picture).pixels, 100);
}

// In a bare environment (no runtime folder, no display, no home) every
// command-line mode writes its file and nothing on standard error: the
// toolkit's notes about the session are not the program's output.
TEST(Headless, BareEnvironmentLeavesStandardErrorEmpty)
{
    TempLayout layout(LLayout);
    const std::string folder = testing::TempDir() + "bare/";
    std::filesystem::create_directories(folder);
    struct Mode {
        std::string args;
        std::string writes;
    };
    const Mode modes[] = {
        {"--render " + folder + "p.png --size 320x200 " + layout.path(), folder + "p.png"},
        {"--render " + folder + "r.png --size 320x200 --ride T1 --at 5 " + layout.path(), folder + "r.png"},
        {"--thumbnail " + layout.path() + " " + folder + "t.png 128", folder + "t.png"},
        {"--export " + folder + "w.wrl " + layout.path(), folder + "w.wrl"},
        {"--export " + folder + "w.x3dv " + layout.path(), folder + "w.x3dv"},
        {"--export " + folder + "w.glb " + layout.path(), folder + "w.glb"},
        {"--check " + layout.path(), ""},
    };
    const std::string errors = folder + "errors.txt";
    int ran = 0;
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.args);
        const std::string command =
            std::string("env -i ") + RAVLO_EXE + " " + m.args + " > /dev/null 2> " + errors;
        const int w = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(w));
        EXPECT_EQ(WEXITSTATUS(w), 0);
        std::ifstream in(errors, std::ios::binary);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(said, "");
        if (!m.writes.empty())
            EXPECT_GT(std::filesystem::file_size(m.writes), 0u);
        ++ran;
    }
    EXPECT_EQ(ran, 7);
    std::filesystem::remove_all(folder);
}
