#include <gtest/gtest.h>

#include <cmath>

#include "view/camera_views.h"
#include "view/matrix4.h"

namespace {

// A layout 100 wide (east), 50 deep (north) and 4 high, away from the origin.
const std::array<double, 6> Bounds{20, -10, 1, 120, 40, 5};
constexpr double Aspect = 1.6;

Matrix4 modelView(const ViewCamera& camera)
{
    return matrixFromGL(camera.modelView().m.data());
}

// The eye in layout coordinates.
Vector4 eyeOf(const ViewCamera& camera)
{
    return transformPoint(invertMatrix(modelView(camera)), {0, 0, 0, 1});
}

// Where a layout direction points on the screen (x right, y up).
Vector4 screenDirection(const ViewCamera& camera, double x, double y, double z)
{
    return transformPoint(modelView(camera), {x, y, z, 0});
}

struct ViewCase {
    StandardView view;
    const char* name;
    Vector4 fromMiddle; // direction from the middle of the layout to the eye
    Vector4 rightward;  // the layout direction that shows to the right
    Vector4 upward;     // the layout direction that shows upwards
};

const double c35 = std::cos(35 * M_PI / 180), s35 = std::sin(35 * M_PI / 180), h = std::sqrt(0.5);

class StandardViewTest : public ::testing::TestWithParam<ViewCase> {};

} // namespace

TEST_P(StandardViewTest, LooksFromItsSideAndFramesEveryCorner)
{
    const ViewCase& c = GetParam();
    ViewCamera camera;
    camera.navigationMode = TurnMode;
    camera.rotation = rotationAbout(20, 1, 1, 0);
    showStandardView(camera, c.view, Bounds, Aspect);
    EXPECT_EQ(camera.navigationMode, ZoomMode);

    // The eye looks at the middle of the layout from the view's side.
    const Vector4 eye = eyeOf(camera);
    const double mx = 70, my = 15, mz = 3;
    const double dx = eye[0] - mx, dy = eye[1] - my, dz = eye[2] - mz;
    const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    EXPECT_NEAR(dx / len, c.fromMiddle[0], 1e-4);
    EXPECT_NEAR(dy / len, c.fromMiddle[1], 1e-4);
    EXPECT_NEAR(dz / len, c.fromMiddle[2], 1e-4);
    const Vector4 middle = transformPoint(modelView(camera), {mx, my, mz, 1});
    EXPECT_NEAR(middle[0], 0, 1e-3);
    EXPECT_NEAR(middle[1], 0, 1e-3);

    const Vector4 right = screenDirection(camera, c.rightward[0], c.rightward[1], c.rightward[2]);
    const Vector4 up = screenDirection(camera, c.upward[0], c.upward[1], c.upward[2]);
    EXPECT_NEAR(right[0], 1, 1e-4);
    EXPECT_NEAR(up[1], 1, 1e-4);

    // Every corner lies in front of the eye and inside the field of view; at
    // least one touches its edge within the margin.
    const double tanY = std::tan(17.5 * M_PI / 180), tanX = tanY * Aspect;
    double fullest = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector4 p =
            transformPoint(modelView(camera), {Bounds[corner & 1 ? 3 : 0], Bounds[corner & 2 ? 4 : 1],
                                               Bounds[corner & 4 ? 5 : 2], 1});
        ASSERT_LT(p[2], 0) << "corner " << corner << " behind the eye";
        const double sx = std::abs(p[0] / -p[2]) / tanX, sy = std::abs(p[1] / -p[2]) / tanY;
        EXPECT_LE(sx, 1.0) << "corner " << corner;
        EXPECT_LE(sy, 1.0) << "corner " << corner;
        fullest = std::max({fullest, sx, sy});
    }
    EXPECT_GT(fullest, 0.85) << "the layout fills the window";
}

INSTANTIATE_TEST_SUITE_P(
    Views, StandardViewTest,
    ::testing::Values(ViewCase{StandardView::Oblique,
                               "oblique",
                               {h * c35, -h* c35, s35, 0},
                               {h, h, 0, 0},
                               {-h * s35, h* s35, c35, 0}},
                      ViewCase{StandardView::Front, "front", {0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}},
                      ViewCase{StandardView::Side, "side", {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandardViews, TopIsTheFit)
{
    ViewCamera fitted, top;
    fitted.fit(Bounds, Aspect);
    top.rotation = rotationAbout(40, 0, 0, 1);
    showStandardView(top, StandardView::Top, Bounds, Aspect);
    EXPECT_EQ(top.placement.m, fitted.placement.m);
    EXPECT_EQ(top.rotation.m, fitted.rotation.m);
    EXPECT_EQ(top.navigationMode, ZoomMode);
}

TEST(StandardViews, EmptyLayoutKeepsTheEyeAwayFromTheOrigin)
{
    ViewCamera camera;
    showStandardView(camera, StandardView::Oblique, {}, Aspect);
    const Vector4 eye = eyeOf(camera);
    EXPECT_NEAR(std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]), 10, 1e-4);
    EXPECT_GT(eye[2], 0);
}

TEST(StandardViews, NamesReadBackAndUnknownNamesAreRefused)
{
    for (StandardView v : {StandardView::Top, StandardView::Oblique, StandardView::Front, StandardView::Side})
        EXPECT_EQ(standardViewByName(standardViewName(v)), v);
    EXPECT_FALSE(standardViewByName("Top").has_value());
    EXPECT_FALSE(standardViewByName("").has_value());
    EXPECT_FALSE(standardViewByName("isometric").has_value());
}
