#pragma once

#include <QImage>
#include <string>

// Writes the picture to `path` as an 8-bit RGB PNG with unfiltered rows at
// zlib's level 1: a drawn picture (flat colours, smooth edges) comes out
// about as small as with the adaptive filters, in two thirds of the time.
// False, leaving no file, when it cannot be written.
bool writePng(const QImage& picture, const std::string& path);
