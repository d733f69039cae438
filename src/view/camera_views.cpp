#include "view/camera_views.h"

#include <algorithm>
#include <cmath>

namespace {

struct NamedView {
    StandardView view;
    const char* name;
};
constexpr NamedView Names[] = {{StandardView::Top, "top"},
                               {StandardView::Oblique, "oblique"},
                               {StandardView::Front, "front"},
                               {StandardView::Side, "side"}};

// A little room around the framed layout, as a share of the distance.
constexpr double Margin = 1.05;

Vector4 turnPoint(const FloatMatrix& turn, double x, double y, double z)
{
    return transformPoint(matrixFromGL(turn.m.data()), {x, y, z, 1});
}

} // namespace

std::optional<StandardView> standardViewByName(const std::string& name)
{
    for (const NamedView& n : Names)
        if (name == n.name)
            return n.view;
    return std::nullopt;
}

std::string standardViewName(StandardView view)
{
    for (const NamedView& n : Names)
        if (n.view == view)
            return n.name;
    return {};
}

FloatMatrix standardViewTurn(StandardView view)
{
    // Level, looking north: east to the right, up the screen's y.
    const FloatMatrix front = rotationAbout(-90, 1, 0, 0);
    switch (view) {
    case StandardView::Top:
        return FloatMatrix();
    case StandardView::Front:
        return front;
    case StandardView::Side:
        // Looking west from the east: north to the right.
        return multiply(front, rotationAbout(-90, 0, 0, 1));
    case StandardView::Oblique:
        // Looking north-west from the south-east, tilted down.
        return multiply(rotationAbout(ObliqueDownDegrees, 1, 0, 0),
                        multiply(front, rotationAbout(-45, 0, 0, 1)));
    }
    return FloatMatrix();
}

void showStandardView(ViewCamera& camera, StandardView view, const std::array<double, 6>& bounds,
                      double aspect)
{
    if (view == StandardView::Top) {
        camera.fit(bounds, aspect);
        return;
    }
    camera.resetCamera();
    camera.navigationMode = ZoomMode;
    const FloatMatrix turn = standardViewTurn(view);
    const Vector4 middle = turnPoint(turn, (bounds[0] + bounds[3]) / 2, (bounds[1] + bounds[4]) / 2,
                                     (bounds[2] + bounds[5]) / 2);
    const double tanY = std::tan(VerticalFieldOfView / 2 * M_PI / 180.0);
    const double tanX = tanY * (aspect > 0 ? aspect : 1.0);
    // Every corner, seen from the middle pulled back by `distance`, lies
    // within the field of view: |x| <= (distance - z) tanX, and so for y.
    double distance = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector4 p = turnPoint(turn, bounds[corner & 1 ? 3 : 0], bounds[corner & 2 ? 4 : 1],
                                    bounds[corner & 4 ? 5 : 2]);
        const double x = p[0] - middle[0], y = p[1] - middle[1], z = p[2] - middle[2];
        distance = std::max({distance, z + std::abs(x) / tanX, z + std::abs(y) / tanY});
    }
    camera.placement = turn;
    if (distance > 0.0001)
        ViewCamera::moveCamera(camera.placement, -middle[0], -middle[1], -middle[2] - Margin * distance);
    else
        ViewCamera::moveCamera(camera.placement, -middle[0], -middle[1], -middle[2] - 10);
}
