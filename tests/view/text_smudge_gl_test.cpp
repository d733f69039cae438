// Texts seen from afar: a few pixels high, they show as smudges of their
// glyphs' ink, chosen by their size on the screen, costing fewer triangles
// and covering about the same pixels as the coarse glyphs they stand for.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/xbase.h"
#include "mesh/detail.h"
#include "mesh/gl_3d_text.h"
#include "render_test_support.h"
#include "shared_font.h"
#include "stream_drawing.h"
#include "view/outline_font.h"

namespace {

double triangleArea(const gli::Vertex& a, const gli::Vertex& b, const gli::Vertex& c)
{
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// The ink of a glyph: the area of its front face (the triangles lying in the
// plane z = 0 of its solid) and its centroid.
struct Ink {
    double area = 0, x = 0, y = 0;
};

Ink frontInk(const gli::Geometry& glyph)
{
    Ink ink;
    for (const gli::Run& run : glyph.runs) {
        if (run.kind == gli::Kind::Lines)
            continue;
        for (int i = run.first; i + 2 < run.first + run.count; i += 3) {
            const gli::Vertex* t = glyph.vertices.data() + i;
            if (t[0].z != 0 || t[1].z != 0 || t[2].z != 0)
                continue;
            const double a = triangleArea(t[0], t[1], t[2]);
            ink.area += a;
            ink.x += a * (t[0].x + t[1].x + t[2].x) / 3;
            ink.y += a * (t[0].y + t[1].y + t[2].y) / 3;
        }
    }
    if (ink.area > 0) {
        ink.x /= ink.area;
        ink.y /= ink.area;
    }
    return ink;
}

// A glyph's smudge is one rectangle of two triangles, seen from both sides,
// with the area of the glyph's ink (its front face), centred on the ink and
// inside the glyph's box.
TEST(TextSmudges, OneRectangleOfTheGlyphsInkAreaOnItsInk)
{
    const CGL3DText& text = sharedFont();
    ASSERT_TRUE(text.hasFar);
    int checked = 0;
    for (const unsigned char code : std::string("BoilW%81g")) {
        const gli::Geometry& smudge = text.farGlyphs[code];
        ASSERT_EQ(smudge.vertices.size(), 6u) << code;
        ASSERT_EQ(smudge.runs.size(), 1u) << code;
        EXPECT_EQ(smudge.runs[0].kind, gli::Kind::TwoSided) << code;
        const Ink fine = frontInk(text.glyphs[code]);
        const Ink far = frontInk(smudge);
        ASSERT_GT(fine.area, 0.01) << code;
        EXPECT_NEAR(far.area, fine.area, fine.area * 1e-3) << code;
        EXPECT_NEAR(far.x, fine.x, 1e-3) << code;
        EXPECT_NEAR(far.y, fine.y, 1e-3) << code;
        // Shaped like the ink's box: the glyph's black box, within the
        // rounding of the metrics.
        const CGL3DText::GlyphMetrics& m = text.metrics[code];
        const double width = smudge.vertices[1].x - smudge.vertices[0].x;
        const double height = smudge.vertices[2].y - smudge.vertices[1].y;
        EXPECT_NEAR(width / height, m.blackBoxX / m.blackBoxY, 0.1 * m.blackBoxX / m.blackBoxY) << code;
        ++checked;
    }
    EXPECT_EQ(checked, 9);
    // A blank has no ink and no smudge.
    EXPECT_TRUE(text.farGlyphs[' '].empty());
}

// The title of a building costs a fraction of the triangles of its coarse
// glyphs: two per glyph against a dozen or more.
TEST(TextSmudges, FarFewerTrianglesThanTheCoarseGlyphs)
{
    const CGL3DText& text = sharedFont();
    std::size_t coarse = 0, far = 0;
    for (const unsigned char code : std::string("Building 0123456789"))
        coarse += text.coarseGlyphs[code].vertices.size(), far += text.farGlyphs[code].vertices.size();
    EXPECT_EQ(far, 18u * 6u);
    EXPECT_LT(far * 5, coarse);
}

// 800 x 600 pixels: an inch covers 300 / tan(17.5 degrees) = 951.4 pixels at
// a distance of one inch.
constexpr double kPixelsPerInchAtOne = 951.4;

void lookDownAt(ViewedLayout& v, double x, double y, double height)
{
    v.scene().camera.placement = lookAt({x, y, height}, {x, y, 0}, {0, 1, 0});
    v.scene().camera.rotation = FloatMatrix();
}

// The middle of the picture, w x h pixels (or all of it, if smaller).
QImage middle(const QImage& image, double w, double h)
{
    const int iw = std::min(image.width(), static_cast<int>(w));
    const int ih = std::min(image.height(), static_cast<int>(h));
    return image.copy((image.width() - iw) / 2, (image.height() - ih) / 2, iw, ih);
}

// A red text one inch to the em (72 points) in a drawing, from (100, 100);
// it is about 12.6 inches long, its middle at (106.3, 100.35), far from the
// red x axis at the origin.
std::string layoutWithText()
{
    return std::string(kMainLayer) + "DRAW 1 0 0 0 0 0 0 0 0\n"
                                     "Z 16711680 100 100 0 0 72 \"Building 0123456789 WAVE\"\n"
                                     "END\n";
}

// Red pixels around the text's middle seen from above (offset by `shift`
// inches) with an em of the given pixels.
int redOfText(ViewedLayout& v, double em, double shift = 0)
{
    lookDownAt(v, 106.3 + shift, 100.35 + shift, kPixelsPerInchAtOne / em);
    return countPixels(middle(v.render(), 15 * em, 4 * em), isRed);
}

// Ems from 1 to 6 pixels draw the smudges, 6 to 8 the coarse glyphs, under
// 1 pixel nothing: taking the smudges away changes only the first.
TEST(TextSmudges, ChosenForEmsOfOneToSixPixels)
{
    ViewedLayout v(layoutWithText(), 800, 600);
    ASSERT_TRUE(v.loaded);
    v.doc.drawStructures = true;
    const double ems[] = {0.8, 1.5, 3, 5.5, 6.5, 7.5};
    std::vector<int> withSmudges;
    for (double em : ems)
        withSmudges.push_back(redOfText(v, em));
    EXPECT_EQ(withSmudges[0], 0) << "under a pixel";
    v.scene().labelText().hasFar = false;
    v.scene().invalidateBatches();
    for (std::size_t i = 1; i < std::size(ems); ++i) {
        const int coarse = redOfText(v, ems[i]);
        EXPECT_GT(coarse, 5) << ems[i];
        if (ems[i] < gli::kFarTextEm)
            EXPECT_NE(withSmudges[i], coarse) << ems[i];
        else
            EXPECT_EQ(withSmudges[i], coarse) << ems[i];
    }
}

// A smudge covers as many red pixels as the glyph's coarse form, within a
// third: both are drawn unsmoothed, so each covers the pixels whose centres
// fall inside it, about its area in pixels however it lies; a glyph of a
// few pixels covers a pixel or two either way, whose count goes by where the
// glyph falls on the grid, and 22 glyphs at several ems and places even that
// out to about a sixth.
TEST(TextSmudges, CoverAsManyPixelsAsTheCoarseGlyphs)
{
    ViewedLayout v(layoutWithText(), 800, 600);
    ASSERT_TRUE(v.loaded);
    v.doc.drawStructures = true;
    const auto total = [&v] {
        int red = 0;
        for (double em : {1.5, 2.0, 2.5, 3.0, 4.0, 5.0})
            for (double shift : {0.0, 0.3})
                red += redOfText(v, em, shift);
        return red;
    };
    const int smudges = total();
    v.scene().labelText().hasFar = false;
    v.scene().invalidateBatches();
    const int coarse = total();
    EXPECT_GT(coarse, 200);
    EXPECT_NEAR(smudges, coarse, coarse / 3.0);
}

} // namespace
