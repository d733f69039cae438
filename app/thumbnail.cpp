/*
 * Draws a layout's plan into a small PNG. runThumbnail opens the layout on an off-screen renderer
 * at a square oversampled size, then resizes the scene to the layout-shaped size that
 * thumbnailSize picks. It lets the initial update frame the plan, renders at twice that size and
 * scales the picture down smoothly before saving it.
 */
#include "thumbnail.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "doc/document.h"
#include "base/scale_profile.h"
#include "render.h"
#include "view/offscreen_renderer.h"

namespace {
// Drawn at this many times the size, then scaled down smoothly: thin rails
// stay visible and edges are smooth.
constexpr int Oversampling = 2;
} // namespace

QSize thumbnailSize(const std::array<double, 6>& bounds, int longerSide)
{
    const double width = bounds[3] - bounds[0], depth = bounds[4] - bounds[1];
    double shape = width > 0 && depth > 0 ? width / depth : 1.0;
    shape = std::clamp(shape, 0.5, 2.0);
    // Example: bounds 300 wide and 100 deep give a shape of 3, clamped to 2, so a longer side of
    // 256 gives QSize(256, 128); a zero width or depth gives a square.
    const int shorter = std::max(1, static_cast<int>(std::lround(longerSide / std::max(shape, 1 / shape))));
    return shape >= 1 ? QSize(longerSide, shorter) : QSize(shorter, longerSide);
}

int runThumbnail(const CommandLine& c)
{
    const auto app = startPictureApplication();
    CRavloViewerDoc doc(programFolder());
    const int drawn = c.thumbnailSize * Oversampling;
    const auto opened = openForPicture(doc, c.layout, drawn, drawn);
    if (!opened)
        return 2;
    OffscreenRenderer& renderer = *opened;
    const QSize size = thumbnailSize(doc.tables.bounds, c.thumbnailSize);
    renderer.scene.resize(size.width() * Oversampling, size.height() * Oversampling);
    renderer.scene.initialUpdate();
    const QImage picture = renderer.render(size.width() * Oversampling, size.height() * Oversampling)
                               .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return savePicture(picture, c.output) ? 0 : 2;
}
