#pragma once

#include <QIcon>

#include "view/camera_views.h"

// Toolbar pictures (16 x 15 pixels) of the standard views: a box seen from
// above, from the south-east, from the front and from the side.
QIcon standardViewPicture(StandardView view);
