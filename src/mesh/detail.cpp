#include "mesh/detail.h"

#include <cmath>

namespace gli {

namespace {

// The largest factor by which the matrix stretches a length: the length of
// its first column is enough for the rotations, translations and uniform
// scales in x and y that place parts.
double columnLength(const double* m)
{
    return std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
}

} // namespace

// Marks the recording of one part's form: while only the finest parts are
// recorded, nothing else is.
void drawDetailedPart(Recorder& recorder, bool inPart)
{
    recorder.inPart_ = inPart;
}

int detailForm(DetailRule rule, double pixels)
{
    switch (rule) {
    case DetailRule::JointCircle:
        return pixels >= 2.0 ? 0 : pixels >= 0.5 ? 1 : 2;
    case DetailRule::Text:
        return pixels >= 8.0 ? 0 : pixels >= 1.0 ? 1 : 2;
    }
    return 0;
}

double pixelsPerUnitAtOne(int viewportHeight, double projectionYScale)
{
    return viewportHeight / 2.0 * std::fabs(projectionYScale);
}

int formFor(const DetailView& view, DetailRule rule, const Point3& p, double size)
{
    const double dx = p.x - view.eye.x, dy = p.y - view.eye.y, dz = p.z - view.eye.z;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double pixels = distance > 0 ? size * view.pixelScale / distance : HUGE_VAL;
    return detailForm(rule, pixels);
}

void drawDetailed(Recorder& recorder, DetailRule rule, double x, double y, double z, double size,
                  const std::function<void(int form)>& drawForm)
{
    const Recorder::Matrix& m = recorder.matrix();
    const Point3 centre = recorder.placed(x, y, z);
    const double placedSize = size * columnLength(m.data());
    if (!recorder.details) {
        const int form = recorder.view ? formFor(*recorder.view, rule, centre, placedSize) : 0;
        if (recorder.finestOnly && form != 0)
            return;
        drawDetailedPart(recorder, true);
        drawForm(form);
        drawDetailedPart(recorder, false);
        return;
    }
    Geometry* home = recorder.target();
    DetailPart part;
    part.rule = rule;
    part.x = static_cast<float>(centre.x);
    part.y = static_cast<float>(centre.y);
    part.z = static_cast<float>(centre.z);
    part.size = static_cast<float>(placedSize);
    part.at = home ? static_cast<int>(home->vertices.size()) : 0;
    for (int form = finestDrawnLive(rule) ? 1 : 0; form < kDetailForms; ++form) {
        recorder.redirect(&part.forms[static_cast<std::size_t>(form)]);
        drawForm(form);
    }
    recorder.redirect(home);
    recorder.details->push_back(std::move(part));
}

} // namespace gli
