#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "render_test_support.h"
#include "mesh/recorder.h"
#include "view/axis_letters.h"
#include "view/matrix4.h"
#include "view/outline_font.h"
#include "stream_drawing.h"

namespace {

// The x of the first vertex of each glyph recorded for `text`: every glyph
// of TwoGlyphFont is one triangle with a corner at its origin.
std::vector<float> glyphOrigins(const CGL3DText& text, double alignment, const std::string& s)
{
    gli::Geometry geometry;
    gli::Recorder recorder(geometry);
    text.drawText(recorder, alignment, s);
    std::vector<float> xs;
    for (std::size_t i = 0; i < geometry.vertices.size(); i += 3)
        xs.push_back(geometry.vertices[i].x);
    return xs;
}

// Two characters "a" (advance 0.6) and "b" (advance 0.4), each a small
// triangle at its origin.
struct TwoGlyphFont {
    TwoGlyphFont()
    {
        const struct {
            unsigned char code;
            float advance;
        } glyphs[] = {{'a', 0.6f}, {'b', 0.4f}};
        for (const auto& g : glyphs) {
            text.metrics[g.code].cellIncX = g.advance;
            gli::Recorder recorder(text.glyphs[g.code]);
            recorder.begin(gli::Primitive::Triangles);
            recorder.vertex(0, 0, 0);
            recorder.vertex(0.1, 0, 0);
            recorder.vertex(0, 0.1, 0);
            recorder.end();
        }
        text.built = true;
    }
    CGL3DText text;
};

} // namespace

TEST(GlText, DrawTextAlignsByTheAdvanceSum)
{
    TwoGlyphFont f;
    // (alignment, expected x of the two glyph origins): "ab" is 1 wide.
    const struct {
        double alignment;
        float first, second;
    } cases[] = {{0.0, 0, 0.6f}, {0.5, -0.5f, 0.1f}, {1.0, -1, -0.4f}};
    for (const auto& c : cases) {
        const std::vector<float> xs = glyphOrigins(f.text, c.alignment, "ab");
        ASSERT_EQ(xs.size(), 2u) << c.alignment;
        EXPECT_NEAR(xs[0], c.first, 1e-6) << c.alignment;
        EXPECT_NEAR(xs[1], c.second, 1e-6) << c.alignment;
    }
    EXPECT_TRUE(glyphOrigins(f.text, 0.5, "").empty());
    EXPECT_DOUBLE_EQ(f.text.textWidth(""), 0.0);
}

TEST(GlText, DrawTextKeepsMatrixAndColour)
{
    TwoGlyphFont f;
    gli::Geometry geometry;
    gli::Recorder recorder(geometry);
    recorder.color(0.25, 0.5, 0.75);
    f.text.drawText(recorder, 0.5, "abab");
    // The glyphs take the colour they are drawn in, and the matrix is back.
    ASSERT_EQ(geometry.vertices.size(), 12u);
    for (const gli::Vertex& v : geometry.vertices) {
        EXPECT_FLOAT_EQ(v.r, 0.25f);
        EXPECT_FLOAT_EQ(v.b, 0.75f);
    }
    EXPECT_FLOAT_EQ(recorder.currentColour()[1], 0.5f);
    EXPECT_DOUBLE_EQ(recorder.matrix()[12], 0);
    const gli::Recorder fresh(geometry);
    EXPECT_EQ(recorder.matrix(), fresh.matrix());
}

TEST(GlText, ArialOutlineMetrics)
{
    OffscreenRenderer r;
    ASSERT_TRUE(r.ok());
    const CGL3DText& t = r.scene.labelText();
    ASSERT_TRUE(t.built);
    for (unsigned char c = 0x21; c < 0x7F; ++c) {
        EXPECT_GT(t.metrics[c].cellIncX, 0.0f) << c;
        EXPECT_LT(t.metrics[c].cellIncX, 1.2f) << c;
    }
    // Arial's (Liberation Sans's) advances on an em of 1: "A" 1366/2048,
    // "i" 455/2048, the blank 569/2048; capitals stand about 0.72 em high.
    EXPECT_NEAR(t.metrics['A'].cellIncX, 0.667, 0.01);
    EXPECT_NEAR(t.metrics['i'].cellIncX, 0.222, 0.01);
    EXPECT_NEAR(t.metrics[' '].cellIncX, 0.278, 0.01);
    EXPECT_NEAR(t.metrics['H'].blackBoxY, 0.72, 0.03);
    EXPECT_NEAR(t.metrics['H'].originY, 0.72, 0.03);
    EXPECT_EQ(t.metrics[255].cellIncX, 0.0f);
    EXPECT_NEAR(t.textWidth("Ai"), t.metrics['A'].cellIncX + t.metrics['i'].cellIncX, 1e-6);
    EXPECT_NEAR(t.textWidth("A\xff"), t.metrics['A'].cellIncX, 1e-6);
    // The euro sign of the ANSI code page exists in the font.
    EXPECT_GT(t.metrics[0x80].cellIncX, 0.0f);
}

TEST(GlText, OutlineGlyphIsFilledAndSeenFromAbove)
{
    // "H" drawn black with the view's culling, looked at from +z: its stems are
    // filled, the gap between them above the bar is not.
    OffscreenRenderer r;
    ASSERT_TRUE(r.ok());
    clearPicture(r, 100, 100);
    gli::Geometry geometry;
    gli::Recorder recorder(geometry);
    recorder.color(0, 0, 0);
    r.scene.labelText().drawText(recorder, 0, "H");
    drawGeometry(r, geometry, orthographic(0, 1, 0, 1, -1, 1));
    const QImage image = r.image();
    const CGL3DText::GlyphMetrics& m = r.scene.labelText().metrics['H'];
    const int stemX = static_cast<int>((m.originX + 0.04) * 100);
    const int midX = static_cast<int>((m.originX + m.blackBoxX / 2) * 100);
    const int upperY = 100 - static_cast<int>(0.6 * 100);
    EXPECT_EQ(qRed(image.pixel(stemX, upperY)), 0) << std::hex << image.pixel(stemX, upperY);
    EXPECT_EQ(qRed(image.pixel(midX, upperY)), 255);
    EXPECT_GT(countPixels(image, [](QRgb p) { return qRed(p) == 0; }), 400);
}

// The axis letters face the eye at a fixed size on the screen: the red "x"
// stands on its baseline just right of the x axis' tip, seen from above and
// from an oblique eye, near and far.
TEST(GlText, AxisLetterStandsAtTheTipFacingTheEye)
{
    OffscreenRenderer r;
    ASSERT_TRUE(r.ok());
    const struct {
        Point3 eye;
    } cases[] = {{{0.5, 0.5, 5}}, {{0.5, 0.5, 20}}, {{3, -4, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eye.x << " " << c.eye.y << " " << c.eye.z);
        r.scene.camera.placement = lookAt(c.eye, {0.5, 0.5, 0}, {0, 0, 1});
        if (c.eye.x == 0.5)
            r.scene.camera.placement = lookAt(c.eye, {0.5, 0.5, 0}, {0, 1, 0});
        r.scene.camera.rotation = FloatMatrix();
        const QImage image = r.render(200, 200);
        // Where the letter's baseline starts, in pixels from the top left.
        const FloatMatrix product = multiply(r.scene.projection, r.scene.camera.placement);
        const Vector4 clip = transformPoint(matrixFromGL(product.m.data()), {1.07, 0, 0, 1});
        const double tipX = (clip[0] / clip[3] + 1) / 2 * 200, tipY = 200 - (clip[1] / clip[3] + 1) / 2 * 200;
        int left = 200, right = -1, top = 200, bottom = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = static_cast<int>(tipX); x < 200; ++x)
                if (isRed(image.pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // A lower-case "x" of a 12-pixel em: about 6 pixels high and wide.
        ASSERT_GE(right, left) << "no red letter right of the tip";
        EXPECT_LE(left, tipX + 2);
        EXPECT_LE(right, tipX + kAxisLetterPixels);
        EXPECT_NEAR(bottom, tipY, 1.5);
        EXPECT_GE(bottom - top, 4);
        EXPECT_LE(bottom - top, 8);
    }
}
