// Parts of the drawing that show in a simpler form when small on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh/detail.h"
#include "mesh/immediate.h"

namespace {

using gli::DetailRule;

TEST(DetailForms, ChosenByThePixelsTheSizeCovers)
{
    const struct {
        DetailRule rule;
        double pixels;
        int form;
    } cases[] = {
        {DetailRule::JointCircle, 40.0, 0}, {DetailRule::JointCircle, 2.0, 0},
        {DetailRule::JointCircle, 1.99, 1}, {DetailRule::JointCircle, 0.5, 1},
        {DetailRule::JointCircle, 0.49, 2}, {DetailRule::JointCircle, 0.0, 2},
        {DetailRule::Text, 300.0, 0},       {DetailRule::Text, 8.0, 0},
        {DetailRule::Text, 7.9, 1},         {DetailRule::Text, 1.0, 1},
        {DetailRule::Text, 0.99, 2},        {DetailRule::Text, 0.0, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gli::detailForm(c.rule, c.pixels), c.form)
            << "rule " << static_cast<int>(c.rule) << " pixels " << c.pixels;
}

TEST(DetailForms, PixelScaleFromViewportAndProjection)
{
    // A 35 degree field of view over 800 rows: a length of 1 at distance 1
    // covers 400 / tan(17.5 degrees) pixels.
    EXPECT_NEAR(gli::pixelsPerUnitAtOne(800, 1.0 / std::tan(17.5 * M_PI / 180)), 1268.6, 0.1);
    EXPECT_NEAR(gli::pixelsPerUnitAtOne(300, -2.0), 300.0, 1e-9);
}

// Draws form f as f + 1 separate lines.
void linesOfForm(int form)
{
    gli::begin(GL_LINES);
    for (int i = 0; i <= form; ++i) {
        gli::vertex(0, 0, 0);
        gli::vertex(1, 0, 0);
    }
    gli::end();
}

void someTriangle()
{
    gli::begin(GL_TRIANGLES);
    gli::vertex(0, 0, 0);
    gli::vertex(1, 0, 0);
    gli::vertex(0, 1, 0);
    gli::end();
}

TEST(DetailForms, RecordingKeepsEveryFormInPlace)
{
    gli::Geometry item;
    std::vector<gli::DetailPart> parts;
    {
        gli::GeometryRecording recording(item);
        recording.details = &parts;
        someTriangle();
        gli::translate(10, 20, 30);
        gli::scale(2, 2, 1);
        gli::drawDetailed(DetailRule::JointCircle, 1, 0, 0, 0.05, linesOfForm);
        gli::drawDetailed(DetailRule::Text, 0, 1, 0, 1.0, linesOfForm);
        someTriangle();
    }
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

TEST(DetailForms, RecordingWithoutDetailsDrawsTheFinestForm)
{
    gli::Geometry item;
    {
        gli::GeometryRecording recording(item);
        gli::drawDetailed(DetailRule::JointCircle, 0, 0, 0, 0.05, linesOfForm);
        gli::drawDetailed(DetailRule::Text, 0, 0, 0, 1, linesOfForm);
    }
    EXPECT_EQ(item.vertices.size(), 4u);
}

} // namespace
