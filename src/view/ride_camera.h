#pragma once

#include "ride/ride_piece.h"
#include "view/camera.h"

// The model-view matrix of an eye standing `eyeHeight` inches above the
// place of a ride, looking along its heading and up or down its grade.
FloatMatrix cabView(const RidePose& pose, double eyeHeight);

// Puts the view's camera into the cab: `placement` looks from the cab,
// `rotation` is the identity.
void placeCameraInCab(ViewCamera& camera, const RidePose& pose, double eyeHeight);
