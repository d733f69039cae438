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

// The pixels covered now by a size at (x, y, z) of the current OpenGL
// coordinates.
double pixelsOnScreen(double x, double y, double z, double size)
{
    double mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    const double ex = mv[0] * x + mv[4] * y + mv[8] * z + mv[12];
    const double ey = mv[1] * x + mv[5] * y + mv[9] * z + mv[13];
    const double ez = mv[2] * x + mv[6] * y + mv[10] * z + mv[14];
    const double distance = std::sqrt(ex * ex + ey * ey + ez * ez);
    const double scale = currentPixelsPerUnitAtOne();
    if (!(distance > 0))
        return HUGE_VAL;
    return size * columnLength(mv) * scale / distance;
}

} // namespace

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

double currentPixelsPerUnitAtOne()
{
    GLint viewport[4];
    double projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    return pixelsPerUnitAtOne(viewport[3], projection[5]);
}

void drawDetailed(DetailRule rule, double x, double y, double z, double size,
                  const std::function<void(int form)>& drawForm)
{
    if (mode() != Mode::Record) {
        const int form = detailForm(rule, pixelsOnScreen(x, y, z, size));
        if (form == 0 || !finestFormsOnly())
            drawForm(form);
        return;
    }
    GeometryRecording* recording = gli::recording();
    if (!recording || !recording->details) {
        drawForm(0);
        return;
    }
    Geometry& home = target();
    const std::array<double, 16>& m = currentMatrix();
    DetailPart part;
    part.rule = rule;
    part.x = static_cast<float>(m[0] * x + m[4] * y + m[8] * z + m[12]);
    part.y = static_cast<float>(m[1] * x + m[5] * y + m[9] * z + m[13]);
    part.z = static_cast<float>(m[2] * x + m[6] * y + m[10] * z + m[14]);
    part.size = static_cast<float>(size * columnLength(m.data()));
    part.at = static_cast<int>(home.vertices.size());
    for (int form = finestDrawnLive(rule) ? 1 : 0; form < kDetailForms; ++form) {
        recording->redirect(part.forms[static_cast<std::size_t>(form)]);
        drawForm(form);
    }
    recording->redirect(home);
    recording->details->push_back(std::move(part));
}

} // namespace gli
