// Parts of the drawing that show in a simpler form when small on the screen.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "mesh/detail.h"
#include "mesh/immediate.h"
#include "mesh/recorder.h"

namespace {

using gli::DetailRule;

TEST(DetailForms, ChosenByThePixelsTheSizeCovers)
{
    using gli::EyeAbove;
    const struct {
        DetailRule rule;
        double pixels;
        int form;
        EyeAbove above = EyeAbove::No;
    } cases[] = {
        {DetailRule::JointCircle, 40.0, 0},
        {DetailRule::JointCircle, 2.0, 0},
        {DetailRule::JointCircle, 1.99, 1},
        {DetailRule::JointCircle, 0.5, 1},
        {DetailRule::JointCircle, 0.49, 2},
        {DetailRule::JointCircle, 0.0, 2},
        // Texts: fine glyphs from 8 px, coarse ones from 6 px, smudges of
        // their ink from 1 px, nothing below.
        {DetailRule::Text, 300.0, 0},
        {DetailRule::Text, 8.0, 0},
        {DetailRule::Text, 7.9, 1},
        {DetailRule::Text, 6.0, 1},
        {DetailRule::Text, 5.99, 2},
        {DetailRule::Text, 1.0, 2},
        {DetailRule::Text, 0.99, 3},
        {DetailRule::Text, 0.0, 3},
        // A body's coarse outlines stray by a quarter of its size: chosen
        // once that is half a pixel or less, never left out.
        {DetailRule::Body, 50.0, 0},
        // Its middle form strays by a sixteenth: chosen from 8 pixels down.
        {DetailRule::Body, 8.01, 0},
        {DetailRule::Body, 8.0, 3},
        {DetailRule::Body, 2.01, 3},
        {DetailRule::Body, 2.0, 1},
        {DetailRule::Body, 0.3, 1},
        {DetailRule::Body, 0.0, 1},
        // Seen from above, a body whose foot's half width covers a pixel or
        // less is the foot alone; the other rules do not look at the eye.
        {DetailRule::Body, 50.0, 0, EyeAbove::Yes},
        {DetailRule::Body, 2.0, 1, EyeAbove::Yes},
        {DetailRule::Body, 1.01, 1, EyeAbove::Yes},
        {DetailRule::Body, 1.0, 2, EyeAbove::Yes},
        {DetailRule::Body, 0.0, 2, EyeAbove::Yes},
        {DetailRule::JointCircle, 1.0, 1, EyeAbove::Yes},
        {DetailRule::Text, 4.0, 2, EyeAbove::Yes},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gli::detailForm(c.rule, c.pixels, c.above), c.form)
            << "rule " << static_cast<int>(c.rule) << " pixels " << c.pixels << " above "
            << (c.above == EyeAbove::Yes);
}

TEST(DetailForms, PixelScaleFromViewportAndProjection)
{
    // A 35 degree field of view over 800 rows: a length of 1 at distance 1
    // covers 400 / tan(17.5 degrees) pixels.
    EXPECT_NEAR(gli::pixelsPerUnitAtOne(800, 1.0 / std::tan(17.5 * M_PI / 180)), 1268.6, 0.1);
    EXPECT_NEAR(gli::pixelsPerUnitAtOne(300, -2.0), 300.0, 1e-9);
}

// Draws form f as f + 1 separate lines.
void linesOfForm(gli::Recorder& r, int form)
{
    r.begin(gli::Primitive::Lines);
    for (int i = 0; i <= form; ++i) {
        r.vertex(0, 0, 0);
        r.vertex(1, 0, 0);
    }
    r.end();
}

void someTriangle(gli::Recorder& r)
{
    r.begin(gli::Primitive::Triangles);
    r.vertex(0, 0, 0);
    r.vertex(1, 0, 0);
    r.vertex(0, 1, 0);
    r.end();
}

TEST(DetailForms, RecordingKeepsEveryFormInPlace)
{
    gli::Geometry item;
    std::vector<gli::DetailPart> parts;
    gli::Recorder r(item);
    r.details = &parts;
    const auto lines = [&r](int form) { linesOfForm(r, form); };
    someTriangle(r);
    r.translate(10, 20, 30);
    r.scale(2, 2, 1);
    gli::drawDetailed(r, DetailRule::JointCircle, 1, 0, 0, 0.05, lines);
    gli::drawDetailed(r, DetailRule::Text, 0, 1, 0, 1.0, lines);
    someTriangle(r);
    // The item keeps only its own geometry; the parts know their place.
    EXPECT_EQ(item.vertices.size(), 6u);
    ASSERT_EQ(parts.size(), 2u);
    const gli::DetailPart& circle = parts[0];
    EXPECT_EQ(circle.at, 3);
    EXPECT_FLOAT_EQ(circle.x, 12);
    EXPECT_FLOAT_EQ(circle.y, 20);
    EXPECT_FLOAT_EQ(circle.z, 30);
    EXPECT_FLOAT_EQ(circle.size, 0.1f);
    for (int f = 0; f < gli::kDetailForms; ++f)
        EXPECT_EQ(circle.forms[f].vertices.size(), static_cast<std::size_t>(2 * (f + 1))) << f;
    // A text's fine glyphs are left to live drawing.
    const gli::DetailPart& text = parts[1];
    EXPECT_EQ(text.rule, DetailRule::Text);
    EXPECT_FLOAT_EQ(text.y, 22);
    EXPECT_FLOAT_EQ(text.size, 2);
    EXPECT_TRUE(text.forms[0].empty());
    EXPECT_EQ(text.forms[1].vertices.size(), 4u);
}

TEST(DetailForms, RecordingWithoutFormsOrViewDrawsTheFinestForm)
{
    gli::Geometry item;
    gli::Recorder r(item);
    const auto lines = [&r](int form) { linesOfForm(r, form); };
    gli::drawDetailed(r, DetailRule::JointCircle, 0, 0, 0, 0.05, lines);
    gli::drawDetailed(r, DetailRule::Text, 0, 0, 0, 1, lines);
    EXPECT_EQ(item.vertices.size(), 4u);
}

// With a view, the form follows the pixels the placed size covers from the
// eye: a text 1 em high (scaled by the matrix) at distance d covers
// size * pixelScale / d pixels.
TEST(DetailForms, RecordingWithAViewChoosesTheForm)
{
    const gli::DetailView view{{0, 0, 0}, 100.0};
    const struct {
        double distance, scale;
        int form; // -1: nothing recorded
        bool finestOnly;
    } cases[] = {
        {10, 1, 0, false},  // 10 px
        {15, 1, 1, false},  // 6.7 px
        {50, 1, 2, false},  // 2 px
        {50, 4, 0, false},  // 8 px
        {200, 1, 3, false}, // 0.5 px
        {10, 1, 0, true},   // the finest is wanted
        {50, 1, -1, true},  // not the finest: nothing
    };
    for (const auto& c : cases) {
        gli::Geometry item;
        gli::Recorder r(item);
        r.view = &view;
        r.finestOnly = c.finestOnly;
        int chosen = -1;
        someTriangle(r);
        r.translate(c.distance, 0, 0);
        r.scale(c.scale, c.scale, 1);
        gli::drawDetailed(r, DetailRule::Text, 0, 0, 0, 1, [&](int form) {
            chosen = form;
            linesOfForm(r, form);
        });
        EXPECT_EQ(chosen, c.form) << c.distance << " " << c.scale;
        // Only the chosen form is recorded; with finestOnly, nothing but it.
        const std::size_t own = c.finestOnly ? 0 : 3;
        const std::size_t part = c.form < 0 ? 0 : static_cast<std::size_t>(2 * (c.form + 1));
        EXPECT_EQ(item.vertices.size(), own + part) << c.distance << " " << c.scale;
    }
}

// A long part (a track body) counts its distance from the nearest point of
// its extent: a helix whose centre is far can pass right by the eye.
TEST(DetailForms, APartWithAnExtentChoosesByItsNearestPoint)
{
    const gli::DetailView view{{0, 0, 0}, 100.0};
    const struct {
        Point3 low, high;
        int form;
    } cases[] = {
        {{40, -1, 0}, {60, 1, 0}, 3},     // 40 away: a size of 1 covers 2.5 px
        {{60, -1, 0}, {80, 1, 0}, 1},     // 60 away: 1.7 px
        {{-200, 10, 0}, {200, 30, 0}, 0}, // its centre 20 away, its side 10
        {{-5, -5, -5}, {5, 5, 5}, 0},     // the eye inside it
        // 150 away, 0.67 px: the far form while the eye looks from above,
        // the coarse form while it is level with or below the part.
        {{150, -1, -10}, {170, 1, -9}, 2},
        {{150, -1, -1}, {170, 1, 1}, 1},
        {{150, -1, 9}, {170, 1, 10}, 1},
    };
    for (const auto& c : cases) {
        gli::Geometry item;
        gli::Recorder r(item);
        r.view = &view;
        int chosen = -1;
        gli::drawDetailed(r, DetailRule::Body, c.low, c.high, 1.0, [&](int form) { chosen = form; });
        EXPECT_EQ(chosen, c.form) << c.low.x << " " << c.low.y;
    }
    // Kept with its forms, the part carries its extent, placed by the matrix.
    gli::Geometry item;
    std::vector<gli::DetailPart> parts;
    gli::Recorder r(item);
    r.details = &parts;
    r.translate(100, 0, 0);
    gli::drawDetailed(r, DetailRule::Body, Point3{0, -1, 0}, Point3{20, 1, 2}, 0.5,
                      [&](int form) { linesOfForm(r, form); });
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].byExtent);
    EXPECT_EQ(parts[0].low, (std::array<float, 3>{100, -1, 0}));
    EXPECT_EQ(parts[0].high, (std::array<float, 3>{120, 1, 2}));
    EXPECT_FLOAT_EQ(parts[0].x, 110);
    EXPECT_FLOAT_EQ(parts[0].size, 0.5f);
    EXPECT_EQ(parts[0].forms[1].vertices.size(), 4u);
}

// Only texts are drawn live: a body in its finest form is already in the
// window's buffers and must not be drawn twice.
TEST(DetailForms, LiveDrawingLeavesOutEveryPartButTexts)
{
    const gli::DetailView view{{0, 0, 0}, 100.0};
    for (const DetailRule rule : {DetailRule::Body, DetailRule::JointCircle, DetailRule::Text}) {
        gli::Geometry item;
        gli::Recorder r(item);
        r.view = &view;
        r.finestOnly = true;
        gli::drawDetailed(r, rule, 1, 0, 0, 100.0, [&](int form) { linesOfForm(r, form); });
        EXPECT_EQ(item.vertices.size(), rule == DetailRule::Text ? 2u : 0u) << static_cast<int>(rule);
    }
}

} // namespace
