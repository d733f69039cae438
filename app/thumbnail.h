#pragma once

#include <QSize>
#include <array>

#include "command_line.h"

// --thumbnail LAYOUT OUT.png SIZE, for file managers: the layout's plan,
// fitted, in a PNG picture whose longer side is SIZE pixels and whose shape
// follows the layout's (no narrower than 1:2). Exit 0 when written, 2 when
// the layout cannot be opened, no OpenGL context can be made or the picture
// cannot be written.
int runThumbnail(const CommandLine& c);

// The picture's size for a layout of these bounds.
QSize thumbnailSize(const std::array<double, 6>& bounds, int longerSide);
