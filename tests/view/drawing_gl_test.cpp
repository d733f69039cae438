// Pixel checks of the drawing primitives: drawn into a framebuffer object
// with an orthographic camera, read back and looked at.
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

#include "base/layout_tables.h"
#include "drawing/draw.h"
#include "mesh/gl_3d_text.h"
#include "drawing/line3.h"
#include "drawing/poly_line3.h"
#include "drawing/structure.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"
#include "view/outline_font.h"
#include "stream_drawing.h"

namespace {

constexpr int kSize = 100; // pixels; the camera shows 20 x 20 inches

class DrawingGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!renderer.ok())
            GTEST_SKIP() << "no OpenGL context";
        tables.layerNames[0] = "1 - L";
    }

    // Clears to white and looks down (from above) or north (from the south side).
    void beginFrame(bool fromSide)
    {
        clearPicture(renderer, kSize, kSize);
        projection = orthographic(-10, 10, -10, 10, -100, 100);
        modelView = fromSide ? rotationAbout(-90, 1, 0, 0) // +z up on the screen, looking along +y
                             : FloatMatrix();
    }
    // The pixel at model position (x, y) of the screen, top row first.
    QColor pixel(double sx, double sy)
    {
        const QImage image = renderer.image();
        const int px = static_cast<int>((sx + 10) / 20 * kSize);
        const int py = kSize - 1 - static_cast<int>((sy + 10) / 20 * kSize);
        return image.pixelColor(px, py);
    }

    template <class T> std::unique_ptr<T> make(const std::string& header, const std::string& body)
    {
        std::istringstream text(body + "END\n");
        LayoutStream in(text);
        auto item = std::make_unique<T>(header, tables, in);
        item->buildGeometry();
        return item;
    }

    // Records the item and draws the recording.
    void drawItem(CXObj& item)
    {
        gli::Geometry geometry;
        gli::Recorder recorder(geometry);
        RecordSettings settings;
        settings.text = &text;
        item.record(recorder, settings);
        drawGeometry(renderer, geometry, projection, modelView);
    }

    OffscreenRenderer renderer;
    FloatMatrix projection, modelView;
    LayoutTables tables;
    CGL3DText text;
};

bool isRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool isWhite(const QColor& c)
{
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}

TEST_F(DrawingGl, ThickRedLineShowsRedAcrossItsWidth)
{
    // One inch wide (5 pixels), along the x axis of a drawing at (0, 2).
    auto drawing = make<Draw>("DRAW 1 0 x x x 0 2 x 0", "L 16711680 1 -5 0 0 5 0 0\n");
    beginFrame(false);
    drawItem(*drawing);
    for (double dy : {-0.3, 0.0, 0.3})
        EXPECT_TRUE(isRed(pixel(0, 2 + dy))) << "dy " << dy;
    EXPECT_TRUE(isWhite(pixel(0, 3.2)));
    EXPECT_TRUE(isWhite(pixel(0, 0.8)));
    EXPECT_TRUE(isWhite(pixel(7, 2)));
}

TEST_F(DrawingGl, ThinLineIsOnePixelWide)
{
    auto drawing = make<Draw>("DRAW 1 0 x x x 0 0 x 0", "L 16711680 0 -5 0.1 0 5 0.1 0\n");
    beginFrame(false);
    drawItem(*drawing);
    EXPECT_TRUE(isRed(pixel(0, 0.1)));
    EXPECT_TRUE(isWhite(pixel(0, 0.6)));
}

// A wide line too short to have a direction draws nothing. Seen 500 times
// enlarged, it would span a quarter of the picture.
TEST_F(DrawingGl, WideLineTooShortForABandDrawsNothing)
{
    auto drawing = make<Draw>("DRAW 1 0 x x x 0 0 x 0", "L 16711680 1 -0.0025 0 0 0.0025 0 0\n");
    beginFrame(false);
    projection = orthographic(-0.01, 0.01, -0.01, 0.01, -100, 100);
    drawItem(*drawing);
    const QImage image = renderer.image();
    int red = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            red += isRed(image.pixelColor(x, y)) ? 1 : 0;
    EXPECT_EQ(red, 0);
}

// Thin lines, arcs and outlines draw; an edit shows at the next drawing.
TEST_F(DrawingGl, ThinPrimitivesDrawAndAnEditShows)
{
    auto drawing =
        make<Draw>("DRAW 1 0 x x x 0 0 x 0", "L 16711680 0 -5 0.1 0 5 0.1 0\n"
                                             "A 16711680 0 3 0 -6.1 0 0 360\n"
                                             "Y 16711680 0 4\n-8 5.1 0\n-6 5.1 0\n-6 8.1 0\n-8 8.1 0\n");
    Line3* line = nullptr;
    for (DrawItem* p = drawing->primitives.head(); p; p = p->next)
        if (auto* l = dynamic_cast<Line3*>(p))
            line = l;
    ASSERT_NE(line, nullptr);
    beginFrame(false);
    drawItem(*drawing);
    EXPECT_TRUE(isRed(pixel(0, 0.1)));
    EXPECT_TRUE(isRed(pixel(0, -3.1))) << "the arc";
    EXPECT_TRUE(isRed(pixel(-7, 5.1))) << "the outline";

    line->p1.y = line->p2.y = 4.1;
    line->buildGeometry();
    beginFrame(false);
    drawItem(*drawing);
    EXPECT_TRUE(isWhite(pixel(0, 0.1)));
    EXPECT_TRUE(isRed(pixel(0, 4.1)));
}

// A drawing's texts stand at their own positions, not all at the origin.
TEST_F(DrawingGl, TextsStandAtTheirOwnPositions)
{
    createFont(text, 12);
    ASSERT_TRUE(text.built);
    // Two texts of 5 inch high glyphs in a drawing placed at (-8, -8): one at
    // local (2, 2), the other at local (10, 10).
    auto drawing = make<Draw>("DRAW 1 0 x x x -8 -8 x 0",
                              "Z 16711680 2 2 0 0 360 \"MM\"\nZ 16711680 10 10 0 0 360 \"MM\"\n");
    beginFrame(false);
    drawItem(*drawing);
    const auto redNear = [this](double x, double y) {
        for (double dx = 0.3; dx < 4.0; dx += 0.2)
            for (double dy = 0.3; dy < 3.0; dy += 0.2)
                if (isRed(pixel(x + dx, y + dy)))
                    return true;
        return false;
    };
    EXPECT_TRUE(redNear(-6, -6));
    EXPECT_TRUE(redNear(2, 2));
    // Nothing piles up at the drawing's origin.
    EXPECT_TRUE(isWhite(pixel(-7.5, -7.5)));
}

TEST_F(DrawingGl, StructureIsPlacedAndTurned)
{
    // A disc at local (4, 0) in a structure turned 90 degrees clockwise: at (0, -4).
    auto structure = make<Structure>("STRUCTURE 1 0 x x x HO 1 0 0 x 90 \"\"", "G 16711680 0 1 4 0\n");
    beginFrame(false);
    drawItem(*structure);
    EXPECT_TRUE(isRed(pixel(0, -4)));
    EXPECT_TRUE(isWhite(pixel(4, 0)));
}

TEST_F(DrawingGl, FilledPolygonWithBaseShowsWallsFromTheSide)
{
    auto drawing = make<Draw>("DRAW 1 0 x x x 0 0 x 0", "F 65280 0 4\n-4 -4 3\n4 -4 3\n4 4 3\n-4 4 3\n");
    auto* polygon = dynamic_cast<PolyLine3*>(drawing->primitives.head());
    ASSERT_NE(polygon, nullptr);

    // Without a base the flat top is edge-on from the side: nothing to see below it.
    beginFrame(true);
    drawItem(*drawing);
    EXPECT_TRUE(isWhite(pixel(0, 1.5)));
    // From above the top face is filled.
    beginFrame(false);
    drawItem(*drawing);
    EXPECT_EQ(pixel(0, 0).green(), 255);
    EXPECT_LT(pixel(0, 0).red(), 30);

    polygon->hasBase = true;
    polygon->baseHeight = 0;
    drawing->buildGeometry();
    beginFrame(true);
    drawItem(*drawing);
    // The south wall runs from height 3 down to 0 (the drawing sits 0.01 lower).
    const QColor wall = pixel(0, 1.5);
    EXPECT_GT(wall.green(), 200);
    EXPECT_LT(wall.red(), 60);
    EXPECT_TRUE(isWhite(pixel(0, 4.5)));
    EXPECT_TRUE(isWhite(pixel(6, 1.5)));
}

} // namespace
