// Labels choose their glyphs by the size of their em on the screen: coarse
// flat glyphs for a few pixels, extruded glyphs with thinned outlines up to a
// few dozen pixels, the fine extruded glyphs beyond. The thinned glyphs have
// fewer vertices, stay within their tolerance of the fine outline and cover
// the same pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "mesh/gl_3d_text.h"
#include "render_test_support.h"
#include "shared_font.h"
#include "stream_drawing.h"
#include "view/label_batch.h"
#include "view/outline_font.h"

namespace {

using Form = CGL3DText::GlyphForm;

struct FormCase {
    double pixels;
    double tolerance; // of the middle glyphs, in ems
    std::optional<Form> form;
};

TEST(LabelGlyphForm, ChosenByTheEmInPixels)
{
    // With a tolerance of 1/320 em the middle glyphs stray a tenth of a pixel
    // at an em of 32 pixels; with 1/480 at 48 pixels. Without middle glyphs
    // (tolerance 0) the middle form stands for the fine one at any size.
    const FormCase cases[] = {
        {0.5, 1 / 320.0, std::nullopt},  {0.99, 1 / 320.0, std::nullopt}, {1.0, 1 / 320.0, Form::Coarse},
        {7.9, 1 / 320.0, Form::Coarse},  {8.0, 1 / 320.0, Form::Middle},  {20, 1 / 320.0, Form::Middle},
        {31.9, 1 / 320.0, Form::Middle}, {32.1, 1 / 320.0, Form::Fine},   {300, 1 / 320.0, Form::Fine},
        {40, 1 / 480.0, Form::Middle},   {48.1, 1 / 480.0, Form::Fine},   {5, 0.0, Form::Coarse},
        {500, 0.0, Form::Middle},        {0.2, 0.0, std::nullopt},
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(labelGlyphForm(c.pixels, c.tolerance), c.form) << c.pixels << " px, " << c.tolerance;
}

// The front face's outline of an extruded glyph: the edges of its walls
// that lie in the front plane (z = 0).
struct Segment {
    double ax, ay, bx, by;
};

std::vector<Segment> frontOutline(const gli::Geometry& glyph)
{
    std::vector<Segment> out;
    for (const gli::Run& run : glyph.runs)
        for (int i = run.first; i + 2 < run.first + run.count; i += 3) {
            std::vector<const gli::Vertex*> front;
            int back = 0;
            for (int k = 0; k < 3; ++k) {
                const gli::Vertex& v = glyph.vertices[static_cast<std::size_t>(i + k)];
                v.z == 0.0f ? front.push_back(&v) : void(++back);
            }
            if (front.size() == 2 && back == 1)
                out.push_back({front[0]->x, front[0]->y, front[1]->x, front[1]->y});
        }
    return out;
}

double distanceTo(double x, double y, const Segment& s)
{
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(s.ax + t * dx - x, s.ay + t * dy - y);
}

// The farthest any end of the segments `from` lies from the outline `to`.
double farthest(const std::vector<Segment>& from, const std::vector<Segment>& to)
{
    double worst = 0;
    for (const Segment& s : from)
        for (const auto& [x, y] : {std::pair{s.ax, s.ay}, std::pair{s.bx, s.by}}) {
            double nearest = std::numeric_limits<double>::max();
            for (const Segment& t : to)
                nearest = std::min(nearest, distanceTo(x, y, t));
            worst = std::max(worst, nearest);
        }
    return worst;
}

struct Box {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9, minZ = 1e9, maxZ = -1e9;
};

Box boxOf(const gli::Geometry& g)
{
    Box b;
    for (const gli::Vertex& v : g.vertices) {
        b.minX = std::min(b.minX, double(v.x));
        b.maxX = std::max(b.maxX, double(v.x));
        b.minY = std::min(b.minY, double(v.y));
        b.maxY = std::max(b.maxY, double(v.y));
        b.minZ = std::min(b.minZ, double(v.z));
        b.maxZ = std::max(b.maxZ, double(v.z));
    }
    return b;
}

// The characters of grade and height labels: those with curves, or with
// points in line along a straight edge ("4", "7"), lose points when thinned;
// the others keep all of theirs.
const std::string kThinned = "023456789%";
const std::string kKept = "1.-";

TEST(MiddleGlyphs, HaveFewerVerticesThanTheFineOnes)
{
    const CGL3DText& t = sharedFont();
    ASSERT_TRUE(t.hasMiddle);
    std::size_t fine = 0, middle = 0;
    for (unsigned char c : kThinned) {
        const std::size_t f = t.glyphShape(Form::Fine, c).vertices.size();
        const std::size_t m = t.glyphShape(Form::Middle, c).vertices.size();
        EXPECT_LT(m, f) << c;
        EXPECT_GT(m, 0u) << c;
        fine += f;
        middle += m;
    }
    // About half the points of the curves go.
    EXPECT_LT(middle * 4, fine * 3);
    for (unsigned char c : kKept) {
        EXPECT_EQ(t.glyphShape(Form::Middle, c).vertices.size(), t.glyphShape(Form::Fine, c).vertices.size())
            << c;
        EXPECT_GT(t.glyphShape(Form::Middle, c).vertices.size(), 0u) << c;
    }
    // The coarse form is simpler still.
    for (unsigned char c : kThinned)
        EXPECT_LT(t.glyphShape(Form::Coarse, c).vertices.size(),
                  t.glyphShape(Form::Middle, c).vertices.size())
            << c;
}

TEST(MiddleGlyphs, StayWithinTheirToleranceOfTheFineOutline)
{
    const CGL3DText& t = sharedFont();
    const double tolerance = t.middleTolerance;
    // A tenth of a pixel at an em of 32 pixels.
    EXPECT_NEAR(tolerance, 1.0 / 320, 1e-12);
    for (unsigned char c : kThinned + kKept) {
        const gli::Geometry& fine = t.glyphShape(Form::Fine, c);
        const gli::Geometry& middle = t.glyphShape(Form::Middle, c);
        const Box f = boxOf(fine), m = boxOf(middle);
        // Extruded as deep as the fine glyph.
        EXPECT_FLOAT_EQ(m.maxZ, 0.0f) << c;
        EXPECT_NEAR(m.minZ, f.minZ, 1e-6) << c;
        EXPECT_NEAR(m.minZ, -0.1, 1e-6) << c;
        EXPECT_NEAR(m.minX, f.minX, tolerance) << c;
        EXPECT_NEAR(m.maxX, f.maxX, tolerance) << c;
        EXPECT_NEAR(m.minY, f.minY, tolerance) << c;
        EXPECT_NEAR(m.maxY, f.maxY, tolerance) << c;
        // Every point of the fine outline lies within the tolerance of the
        // thinned one, whose points are points of the fine outline.
        const std::vector<Segment> fineOutline = frontOutline(fine), middleOutline = frontOutline(middle);
        ASSERT_GE(middleOutline.size(), 3u) << c;
        EXPECT_LE(farthest(fineOutline, middleOutline), tolerance * 1.0001) << c;
        EXPECT_LT(farthest(middleOutline, fineOutline), 1e-6) << c;
    }
    // The thinning is seen: the ring of "0" strays from its fine outline by
    // more than a tenth of the tolerance somewhere.
    EXPECT_GT(
        farthest(frontOutline(t.glyphShape(Form::Fine, '0')), frontOutline(t.glyphShape(Form::Middle, '0'))),
        tolerance / 10);
}

// A straight HO track rising from (200, 0, 0) to (220, 0, 1): its blue grade
// label "5.00%" lies flat above its middle, an em of 1 inch.
std::string risingTrack()
{
    return "VERSION 3 0\nSCALE HO\n" + std::string(kMainLayer) + straightRecord(1, 200, 0, 0, 220, 0, 1) +
           "END$TRACKS\n";
}

void lookDown(ViewedLayout& v, double height)
{
    v.scene().camera.placement = lookAt({210, 0, 0.5 + height}, {210, 0, 0.5}, {0, 1, 0});
    v.scene().camera.rotation = FloatMatrix();
}

// At 800 x 600 pixels an inch covers 300 / tan(17.5 degrees) = 951 pixels at
// a distance of one inch: looking down from 20 inches the label's em covers
// about 48 pixels (fine glyphs), from 40 about 24 and from 90 about 11
// (middle glyphs).
TEST(LabelMiddleForm, DrawsLabelsFromEightToThirtyTwoPixelsHigh)
{
    ViewedLayout v(risingTrack(), 800, 600);
    ASSERT_TRUE(v.loaded);
    const double heights[] = {20, 40, 90};
    int before[3];
    for (int i = 0; i < 3; ++i) {
        lookDown(v, heights[i]);
        before[i] = countPixels(v.render(), isPureBlue);
        EXPECT_GT(before[i], 30) << heights[i];
    }
    // Without their middle glyphs the labels of middle size vanish; the
    // large one keeps its fine glyphs.
    CGL3DText& text = v.scene().labelText();
    for (gli::Geometry& g : text.middleGlyphs)
        g.clear();
    v.scene().invalidateBatches();
    lookDown(v, 20);
    EXPECT_EQ(countPixels(v.render(), isPureBlue), before[0]);
    for (double h : {40.0, 90.0}) {
        lookDown(v, h);
        EXPECT_EQ(countPixels(v.render(), isPureBlue), 0) << h;
    }
}

// Drawn in its middle form the label covers as many blue pixels as in its
// fine form, within 3 %: the thinned outline strays at most a tenth of a
// pixel, mostly inward where a chord cuts a curve. So it does looked down on
// and seen low from the side, where its walls show more than its face.
TEST(LabelMiddleForm, CoversTheSamePixelsAsTheFineForm)
{
    ViewedLayout v(risingTrack(), 800, 600);
    ASSERT_TRUE(v.loaded);
    // Eyes 30 to 95 inches from the label (ems of about 30 down to 10
    // pixels): four above it, three low beside it.
    const Point3 eyes[] = {{210, 0, 32.5}, {210, 0, 45.5}, {210, 0, 65.5}, {210, 0, 95.5},
                           {172, 0, 5},    {240, 12, 3},   {150, -5, 6}};
    const auto look = [&](const Point3& eye) {
        // Straight down, "up" on the screen is north.
        if (eye.x == 210) {
            lookDown(v, eye.z - 0.5);
        } else {
            v.scene().camera.placement = lookAt(eye, {210, 0, 0.5}, {0, 0, 1});
            v.scene().camera.rotation = FloatMatrix();
        }
        return countPixels(v.render(), isPureBlue);
    };
    std::vector<int> middle;
    for (const Point3& eye : eyes)
        middle.push_back(look(eye));
    v.scene().labelText().hasMiddle = false;
    v.scene().invalidateBatches();
    for (std::size_t i = 0; i < middle.size(); ++i) {
        const int fine = look(eyes[i]);
        EXPECT_GT(fine, 30) << i;
        EXPECT_NEAR(middle[i], fine, fine * 0.03 + 2) << i;
    }
}

} // namespace
