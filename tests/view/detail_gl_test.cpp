// Small parts far away draw in a simpler form: recorded for one frame, the
// form follows the eye and the view's picture size and projection.
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>

#include "mesh/detail.h"
#include "mesh/immediate.h"
#include "mesh/recorder.h"
#include "render_test_support.h"

namespace {

using gli::DetailRule;

// The pixels a length of 1 covers at distance 1 in the view's last frame.
double pixelScale(const OffscreenRenderer& r)
{
    return gli::pixelsPerUnitAtOne(r.scene.viewHeight, r.scene.projection.m[5]);
}

TEST(DetailFormsGL, DrawingStraightChoosesForTheEyeAndViewport)
{
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    renderer.paintFrame(200, 200);
    // 200 rows at 35 degrees: a length of 1 at distance 1 covers 317.2 px.
    const struct {
        DetailRule rule;
        double size, distance, scale;
        int form;
    } cases[] = {
        {DetailRule::JointCircle, 0.05, 5, 1, 0},  // radius 3.2 px
        {DetailRule::JointCircle, 0.05, 20, 1, 1}, // 0.8 px
        {DetailRule::JointCircle, 0.05, 60, 1, 2}, // 0.26 px
        {DetailRule::Text, 1, 30, 1, 0},           // em 10.6 px
        {DetailRule::Text, 1, 45, 1, 1},           // 7.0 px
        {DetailRule::Text, 1, 100, 1, 2},          // 3.2 px
        {DetailRule::Text, 1, 400, 1, 3},          // 0.8 px
        {DetailRule::Text, 1, 30, 0.25, 2},        // scaled down to 2.6 px
        {DetailRule::Text, 1, 400, 12, 0},         // scaled up to 9.5 px
    };
    for (const auto& c : cases) {
        const gli::DetailView view{{c.distance, 0, 0}, pixelScale(renderer)};
        gli::Geometry geometry;
        gli::Recorder recorder(geometry);
        recorder.view = &view;
        recorder.scale(c.scale, c.scale, 1);
        int chosen = -1;
        gli::drawDetailed(recorder, c.rule, 0, 0, 0, c.size, [&chosen](int form) { chosen = form; });
        EXPECT_EQ(chosen, c.form) << "distance " << c.distance << " scale " << c.scale;
    }
}

TEST(DetailFormsGL, LiveDrawingDrawsOnlyTheFinestForm)
{
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    renderer.paintFrame(200, 200);
    for (const double distance : {30.0, 100.0}) {
        const gli::DetailView view{{distance, 0, 0}, pixelScale(renderer)};
        gli::Geometry geometry;
        gli::Recorder recorder(geometry);
        recorder.view = &view;
        recorder.finestOnly = true;
        int chosen = -1;
        gli::drawDetailed(recorder, DetailRule::Text, 0, 0, 0, 1, [&chosen](int form) { chosen = form; });
        EXPECT_EQ(chosen, distance < 40 ? 0 : -1) << distance;
    }
}

} // namespace
