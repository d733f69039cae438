#pragma once

#include "view/camera.h"

// The perspective projection of a field of view `fovyDegrees` high, worked
// out in double precision and rounded once to single, as OpenGL keeps it.
FloatMatrix perspective(double fovyDegrees, double aspect, double nearPlane, double farPlane);
// The parallel projection of the box (left, right) x (bottom, top) x
// (-nearPlane, -farPlane) onto the picture.
FloatMatrix orthographic(double left, double right, double bottom, double top, double nearPlane,
                         double farPlane);
