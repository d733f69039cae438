/*
 * Chooses and records levels of detail for small parts of the drawing. detailForm maps the pixels
 * a part's size covers to a form number, by rule. formFor derives those pixels from the eye's
 * distance to the part's box and the view's pixel scale. drawPart, behind both drawDetailed
 * overloads, either draws one chosen form straight into the recorder, or records every form into
 * its own Geometry of a DetailPart. While recording, it redirects the recorder's target and
 * restores it afterwards.
 */
#include "mesh/detail.h"

#include <algorithm>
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
    // drawPart sets this flag only around the single drawForm call on the path without kept forms.
    recorder.inPart_ = inPart;
}

int detailForm(DetailRule rule, double pixels, EyeAbove above)
{
    switch (rule) {
    case DetailRule::JointCircle:
        // Example: 3 pixels gives form 0, 1 pixel form 1 and 0.3 pixels form 2.
        return pixels >= 2.0 ? 0 : pixels >= 0.5 ? 1 : 2;
    case DetailRule::Text:
        // Example: an em of 8 pixels gives form 0, 7 gives 1, 3 gives 2 and 0.5 gives kNoTextForm.
        return pixels >= kFineTextEm ? 0 : pixels >= kFarTextEm ? 1 : pixels >= 1.0 ? 2 : kNoTextForm;
    case DetailRule::Body:
        // pixels times the tolerance is how far a form strays, in pixels. At 10 pixels, 10/16 =
        // 0.625 exceeds 0.5, so form 0. At 4 pixels, 0.25 does not, but 4*0.25 = 1 does, so form
        // 3. At 1.5 pixels neither does and 1.5 > 1, so form 1. At 0.8 pixels the result is form 2
        // only with the eye above, else form 1.
        if (pixels * kMiddleBodyTolerance > 0.5)
            return 0;
        if (pixels * kCoarseBodyTolerance > 0.5)
            return 3;
        return pixels > 1.0 || above == EyeAbove::No ? 1 : 2;
    }
    // Reached only by a value outside the three rules; it gives the finest form.
    return 0;
}

double pixelsPerUnitAtOne(int viewportHeight, double projectionYScale)
{
    // Example: a viewport 600 pixels high with a vertical scale of 1.5 gives 300 * 1.5 = 450.
    return viewportHeight / 2.0 * std::fabs(projectionYScale);
}

int formFor(const DetailView& view, DetailRule rule, const Point3& p, double size)
{
    return formFor(view, rule, p, p, size);
}

int formFor(const DetailView& view, DetailRule rule, const Point3& low, const Point3& high, double size)
{
    const double distance = distanceTo(view.eye, low, high);
    // An eye inside the box (distance 0) counts as infinitely many pixels, so the finest form.
    // Example: size 2, pixelScale 450 and distance 300 give 3 pixels.
    const double pixels = distance > 0 ? size * view.pixelScale / distance : HUGE_VAL;
    return detailForm(rule, pixels, eyeAbove(view.eye, high));
}

double distanceTo(const Point3& p, const Point3& low, const Point3& high)
{
    const double at[3] = {p.x, p.y, p.z}, from[3] = {low.x, low.y, low.z}, to[3] = {high.x, high.y, high.z};
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        // Per axis, this is how far the point lies outside the interval, 0 within it; p.x = 5
        // against 0..3 gives 2.
        const double out = std::max({0.0, from[i] - at[i], at[i] - to[i]});
        sum += out * out;
    }
    return std::sqrt(sum);
}

namespace {

// Records the part whose distance counts from the box low..high (a point
// when both are the centre) of the recorder's current coordinates.
void drawPart(Recorder& recorder, DetailRule rule, const Point3& low, const Point3& high, bool byExtent,
              double size, const std::function<void(int form)>& drawForm)
{
    const Recorder::Matrix& m = recorder.matrix();
    // The corners are placed through the current matrix, and min/max re-sorts them because a
    // rotation may swap low and high.
    const Point3 a = recorder.placed(low.x, low.y, low.z), b = recorder.placed(high.x, high.y, high.z);
    const Point3 from{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    const Point3 to{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    // The size follows the matrix's scale, measured by its first column.
    const double placedSize = size * columnLength(m.data());
    if (!recorder.details) {
        // Without a view there is no distance to judge by, so the finest form is drawn.
        const int form = recorder.view ? formFor(*recorder.view, rule, from, to, placedSize) : 0;
        // With finestOnly, only parts whose rule draws the finest live and whose chosen form is 0
        // get through, for example texts near the eye.
        if (recorder.finestOnly && (form != 0 || !finestDrawnLive(rule)))
            return;
        drawDetailedPart(recorder, true);
        drawForm(form);
        drawDetailedPart(recorder, false);
        return;
    }
    // The current target is kept so that it can be restored after the forms have been drawn into
    // the part.
    Geometry* home = recorder.target();
    DetailPart part;
    part.rule = rule;
    part.x = static_cast<float>((from.x + to.x) / 2);
    part.y = static_cast<float>((from.y + to.y) / 2);
    part.z = static_cast<float>((from.z + to.z) / 2);
    part.size = static_cast<float>(placedSize);
    if (byExtent) {
        part.byExtent = true;
        part.low = {static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(from.z)};
        part.high = {static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.z)};
    }
    // The vertex count before the part fixes its place in drawing order among the target's other
    // vertices.
    part.at = home ? static_cast<int>(home->vertices.size()) : 0;
    // Texts start at form 1, leaving forms[0] empty for live drawing.
    for (int form = finestDrawnLive(rule) ? 1 : 0; form < kDetailForms; ++form) {
        recorder.redirect(&part.forms[static_cast<std::size_t>(form)]);
        drawForm(form);
    }
    // The target must be restored before anything else is drawn; otherwise later drawing would
    // land in the last form.
    recorder.redirect(home);
    recorder.details->push_back(std::move(part));
}

} // namespace

void drawDetailed(Recorder& recorder, DetailRule rule, double x, double y, double z, double size,
                  const std::function<void(int form)>& drawForm)
{
    const Point3 centre{x, y, z};
    // A point part has both box corners at its centre and byExtent unset, so it is judged by its
    // centre.
    drawPart(recorder, rule, centre, centre, false, size, drawForm);
}

void drawDetailed(Recorder& recorder, DetailRule rule, const Point3& low, const Point3& high, double size,
                  const std::function<void(int form)>& drawForm)
{
    drawPart(recorder, rule, low, high, true, size, drawForm);
}

} // namespace gli
