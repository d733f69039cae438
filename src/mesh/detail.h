#pragma once

// Levels of detail by the size a part of the drawing shows on the screen.
// Small things far away (the joint circles at the track ends, texts) are
// drawn in a simpler form, or not at all, once they cover only a pixel or
// two. A recorder that keeps the forms keeps every one, and the window
// chooses one per part and frame; a recorder with a view chooses one for
// it by the same rule.

#include <array>
#include <functional>

#include "mesh/immediate.h"
#include "mesh/recorder.h"
#include "mesh/zpaths.h"

namespace gli {

// How a part chooses its form from the pixels its size covers.
enum class DetailRule {
    JointCircle, // size: the radius
    Text,        // size: the em
    Body         // size: the half width of a track item's embankment foot
};

// How far the coarse form of a track body (a Body part's form 1) may stray
// from the finest, as a fraction of the part's size: its outlines are
// simplified to it. It is chosen only while that is at most half a pixel.
constexpr double kCoarseBodyTolerance = 0.25;
// As far, for the middle form of a track body (form 3), chosen between the
// finest and the coarse form: a curve's sections thin out long before its
// body is a few pixels across.
constexpr double kMiddleBodyTolerance = 1.0 / 16;
// The far form of a track body (form 2), seen from above once the foot's
// half width covers a pixel or less, is the foot alone (the top, of the same
// colour, lies within it), facing up only, simplified as the coarse form.

constexpr int kDetailForms = 4;

// Texts: drawn live in their fine glyphs from an em of this many pixels, in
// coarse glyphs from kFarTextEm, as smudges of their glyphs' ink
// (gl_3d_text.h) from 1 pixel, and not at all below (form 3, which texts
// leave empty).
constexpr double kFineTextEm = 8.0;
constexpr double kFarTextEm = 6.0;
constexpr int kNoTextForm = 3;

// Whether the eye looks at a part from above its highest point.
enum class EyeAbove { No, Yes };

// The form (0 the finest) of a part whose size covers `pixels` on the
// screen; a form may draw nothing. A body's far form needs the eye above.
int detailForm(DetailRule rule, double pixels, EyeAbove above = EyeAbove::No);

// Pixels a length of 1 covers at distance 1 from the eye: half the viewport
// height times the projection's vertical scale.
double pixelsPerUnitAtOne(int viewportHeight, double projectionYScale);

// Whether a part's finest form is left out of recordings, to be drawn live
// (a recorder with finestOnly) when it is chosen. Texts are: their fine
// glyphs are many times the size of the rest of a layout's drawing, and only
// the few near the eye need them.
constexpr bool finestDrawnLive(DetailRule rule)
{
    return rule == DetailRule::Text;
}

// A part recorded with its forms, in layout coordinates. `at` is the number
// of vertices of the recording's target before it, which gives its place in
// drawing order.
struct DetailPart {
    DetailRule rule = DetailRule::Text;
    float x = 0, y = 0, z = 0;
    float size = 0;
    // A part long enough to reach nearer the eye than its centre (a track
    // body) chooses by the distance to its extent, low to high, instead.
    bool byExtent = false;
    std::array<float, 3> low{}, high{};
    int at = 0;
    std::array<Geometry, kDetailForms> forms;
    // Of a track body recorded in layout coordinates: its foot, whose far
    // form (form 2) fills it, to be united with the feet of its neighbours
    // (null for other parts). It points into the item, and its points' records
    // are the recording's outline vertices.
    const ZPaths* foot = nullptr;
};

// Records the part centred on (x, y, z) of the recorder's current
// coordinates, of the given size in them. With kept forms, calls
// drawForm(form) for every form (but a finest form drawn live) and keeps
// them in a part of its own; with a view, calls it once with the form that
// fits the size on the screen (and, with finestOnly, only for the finest);
// otherwise with the finest form.
void drawDetailed(Recorder& recorder, DetailRule rule, double x, double y, double z, double size,
                  const std::function<void(int form)>& drawForm);

// As drawDetailed above, for a part whose distance from the eye counts from
// the nearest point of the box low..high (its extent) rather than from its
// centre.
void drawDetailed(Recorder& recorder, DetailRule rule, const Point3& low, const Point3& high, double size,
                  const std::function<void(int form)>& drawForm);

// The form for a part of the given size at p (layout coordinates) seen from
// the view.
int formFor(const DetailView& view, DetailRule rule, const Point3& p, double size);
// The form for a part of the given size spanning the box low..high.
int formFor(const DetailView& view, DetailRule rule, const Point3& low, const Point3& high, double size);

// From p to the nearest point of the box low..high (0 inside it).
double distanceTo(const Point3& p, const Point3& low, const Point3& high);

// Whether p lies higher than `high`, the top corner of a part's box.
inline EyeAbove eyeAbove(const Point3& p, const Point3& high)
{
    return p.z > high.z ? EyeAbove::Yes : EyeAbove::No;
}

} // namespace gli
