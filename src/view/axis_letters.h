#pragma once

#include "mesh/gl_3d_text.h"
#include "mesh/immediate.h"
#include "view/matrix4.h"

// The height of the axis letters on the screen, in pixels per em.
constexpr double kAxisLetterPixels = 12.0;

// The letters "x", "y" and "z" in their axes' colours (red, green, blue),
// each standing upright on the screen with its baseline's left end just past
// its axis' tip at (1.07, 0, 0), (0, 1.07, 0) or (0, 0, 1.07), and
// kAxisLetterPixels high whatever its distance from the eye. modelView is the
// frame's; pixelScale the pixels a length of 1 covers at distance 1. A letter
// at or behind the eye is left out.
gli::Geometry axisLettersGeometry(const CGL3DText& text, const Matrix4& modelView, double pixelScale);
