// Layouts that hold only structures and drawings (a table's legs and beams, a
// single building) show them in every standard view of `--render`, with or
// without --structures: without track there is nothing else to show.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/command_run.h"
#include "../support/temp_layout.h"

namespace {

// The legs' fill, brown RGB(150, 100, 50), lit or not.
bool isLegPixel(QRgb p)
{
    return qRed(p) > qGreen(p) + 25 && qGreen(p) > qBlue(p) + 25;
}

// The legs' black outlines, and the fill seen edge-on; not the axes, which
// are dark red, green and blue.
bool isOutlinePixel(QRgb p)
{
    return qRed(p) < 120 && std::abs(qRed(p) - qGreen(p)) < 20 && std::abs(qGreen(p) - qBlue(p)) < 20;
}

bool isLegOrOutlinePixel(QRgb p)
{
    return isLegPixel(p) || isOutlinePixel(p);
}

int count(const QImage& picture, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += test(picture.pixel(x, y)) ? 1 : 0;
    return n;
}

// How wide the pixels passing the test spread across the picture.
int spread(const QImage& picture, bool (*test)(QRgb))
{
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (test(picture.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

QImage render(const std::string& layout, const std::string& view, bool structures)
{
    const std::string out = testing::TempDir() + "structures_only.png";
    std::filesystem::remove(out);
    const CommandRun r = runProgram("--render " + out + " --size 400x250 --view " + view +
                                    (structures ? " --structures " : " ") + layout);
    EXPECT_EQ(r.status, 0) << view;
    QImage picture(QString::fromStdString(out));
    std::filesystem::remove(out);
    return picture;
}

class StructuresOnly : public testing::TestWithParam<const char*> {};

} // namespace

// 34 legs in two rows of 17, each an octagon 1.75 in across, 24 in apart
// along 384 in: every view shows them spread over the picture's width, each
// leg with a few pixels at least (edge-on in the front and side views).
TEST_P(StructuresOnly, TableLegsShowInTheView)
{
    const std::string view = GetParam();
    for (bool structures : {true, false}) {
        const QImage picture = render(std::string(RAVLO_FIXTURES) + "/table_legs.mrv", view, structures);
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(count(picture, isLegOrOutlinePixel), 2 * 34) << view << " structures " << structures;
        EXPECT_GT(spread(picture, isLegOrOutlinePixel), picture.width() * 6 / 10)
            << view << " structures " << structures;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, StructuresOnly, testing::Values("top", "oblique", "front", "side"));

// One octagon leg at (6, 54) alone in the file: it is the whole layout, so
// the top view frames it and it fills a good part of the picture.
TEST(StructuresOnlyOne, SingleLegFillsTheTopView)
{
    TempLayout layout("LAYERS 0 1 0 0 8421504 0 0 0 0 \"Benchwork\"\n"
                      "STRUCTURE 1 0 0 0 0 HO 1 6.0 54.0 0 0 \"Leg\"\n"
                      "F 9856050 0 8\n"
                      "0.8750 0.3624 0\n0.3624 0.8750 0\n-0.3624 0.8750 0\n-0.8750 0.3624 0\n"
                      "-0.8750 -0.3624 0\n-0.3624 -0.8750 0\n0.3624 -0.8750 0\n0.8750 -0.3624 0\n"
                      "END\n");
    const QImage picture = render(layout.path(), "top", false);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(count(picture, isLegPixel), picture.width() * picture.height() / 10);
}
