#pragma once

#include <array>
#include <optional>
#include <string>

#include "view/camera.h"

// The standard views: the plan from above (fit), an oblique view from the
// south-east, and level views from the south (front) and from the east (side).
enum class StandardView { Top, Oblique, Front, Side };

// "top", "oblique", "front", "side"; nothing for any other name.
std::optional<StandardView> standardViewByName(const std::string& name);
std::string standardViewName(StandardView view);

// How far the oblique view looks down, in degrees.
constexpr double ObliqueDownDegrees = 35.0;
// The view's vertical field of view, in degrees.
constexpr double VerticalFieldOfView = 35.0;

// The turn that brings the layout into the eye's axes for a standard view
// (x right, y up, looking down -z).
FloatMatrix standardViewTurn(StandardView view);

// Places the camera for a standard view of the bounds (min x, min y, min z,
// max x, max y, max z) in a window of the given aspect and leaves Zoom mode.
// Top is the fit; the others frame every corner of the bounds within the
// field of view, centred on the middle of the bounds.
void showStandardView(ViewCamera& camera, StandardView view, const std::array<double, 6>& bounds,
                      double aspect);
