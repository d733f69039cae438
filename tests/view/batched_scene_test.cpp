// The window draws the scene from buffers recorded once after loading; the
// picture must be the one the direct drawing (the printing path) gives.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "render_test_support.h"

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pixels whose colour differs by more than a rounding step in any channel.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2)
                ++n;
        }
    return n;
}

struct PictureCase {
    const char* name;
    std::string layout;
    bool structures;
    int colourByLayer;
    int drawTunnels;
    int drawGrades;
    double zoom; // moves the camera towards the layout (inches)
};

// Every kind of track near the origin (the example layout up to its tunnel,
// whose far end is left open), with the structures, Bezier lines and drawings
// of every primitive: close enough that every item draws its finest level of
// detail in the fitted view, as the direct drawing does.
std::string everyItem()
{
    const std::string track = readText(std::string(RAVLO_FIXTURES) + "/../../examples/every_track.mrv");
    std::string head = track.substr(0, track.find("CURVE 8 "));
    const std::string farEnd = "T 8 62.0 90.0 0.0 9 0 0 3.0";
    head.replace(head.find(farEnd), farEnd.size(), "E 62.0 90.0 0.0 9 0 0 3.0");
    const std::string primitives = readText(std::string(RAVLO_FIXTURES) + "/every_primitive.mrv");
    return head + primitives.substr(primitives.find("STRUCTURE")) + "END$TRACKS\n";
}

class BatchedPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BatchedPicture, SameAsDirectDrawing)
{
    const PictureCase& c = GetParam();
    ViewedLayout v(c.layout, 400, 300);
    ASSERT_TRUE(v.loaded);
    v.doc.drawStructures = c.structures;
    v.scene().colourByLayer = c.colourByLayer;
    v.scene().drawTunnels = c.drawTunnels;
    v.scene().drawGrades = c.drawGrades;
    ViewCamera::moveCamera(v.scene().camera.placement, 0, 0, c.zoom);
    const QImage batched = v.render();
    // A second frame draws from the same buffers.
    EXPECT_EQ(differingPixels(batched, v.render()), 0);
    v.scene().itemDrawing = ItemDrawing::Direct;
    const QImage direct = v.render();
    // The picture is not blank: items were drawn.
    EXPECT_GT(countPixels(direct, [](QRgb p) { return qRed(p) < 200 || qGreen(p) < 200; }), 500);
    EXPECT_LE(differingPixels(batched, direct), 0) << c.name;

    // Hiding a layer (as the layers dialog does) between frames hides its
    // items, structures and the end markers that only it shows.
    v.doc.tables.layerVisible[1] = false;
    v.scene().itemDrawing = ItemDrawing::DisplayLists;
    const QImage hiddenBatched = v.render();
    if (c.zoom == 0) // the whole layout in view
        EXPECT_GT(differingPixels(hiddenBatched, batched), 50) << c.name;
    v.scene().itemDrawing = ItemDrawing::Direct;
    EXPECT_LE(differingPixels(hiddenBatched, v.render()), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BatchedPicture,
    ::testing::Values(PictureCase{"everything", everyItem(), true, 0, 1, 2, 0.0},
                      PictureCase{"byLayerNoTunnelsNoGrades", everyItem(), true, 4, 0, 0, 0.0},
                      PictureCase{"trackOnlyNear", everyItem(), false, 0, 1, 2, 40.0}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

} // namespace
