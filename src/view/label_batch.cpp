#define GL_GLEXT_PROTOTYPES 1
#include "view/label_batch.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include "mesh/detail.h"
#include "mesh/gl_3d_text.h"
#include "mesh/record_settings.h"
#include "track/track_obj.h"
#include "view/end_marker.h"

namespace {

double distance(const Point3& a, const Point3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The most a label's outline may stray from its fine one, in pixels.
constexpr double kStrayPixels = 0.1;

// A glyph as seen from either side of it: its walls (the triangles across
// its depth) with its front face (z = 0) or with its back face (z = -depth).
// A flat glyph is all walls, and looks the same from both sides.
struct GlyphSides {
    gli::Geometry front, back;
    bool flat = true;
};

GlyphSides splitGlyph(const gli::Geometry& glyph)
{
    GlyphSides sides;
    for (const gli::Run& run : glyph.runs)
        for (int i = run.first; i + 2 < run.first + run.count; i += 3) {
            const gli::Vertex* t = glyph.vertices.data() + i;
            const bool flat = t[0].z == t[1].z && t[1].z == t[2].z;
            const bool face = run.kind == gli::Kind::Triangles && flat;
            const bool onFront = face && t[0].z == 0.0f;
            sides.flat = sides.flat && !face;
            for (int k = 0; k < 3; ++k) {
                if (!face || onFront)
                    sides.front.add(run.kind, t[k]);
                if (!face || !onFront)
                    sides.back.add(run.kind, t[k]);
            }
        }
    return sides;
}

} // namespace

std::optional<CGL3DText::GlyphForm> labelGlyphForm(double pixels, double middleTolerance)
{
    switch (gli::detailForm(gli::DetailRule::Text, pixels)) {
    case 0:
        return pixels * middleTolerance <= kStrayPixels ? CGL3DText::GlyphForm::Middle
                                                        : CGL3DText::GlyphForm::Fine;
    case 1:
    case 2:
        return CGL3DText::GlyphForm::Coarse;
    default:
        return std::nullopt;
    }
}

void LabelBatch::take(const gli::PlacedTexts& placed, int owner, bool atEnd, const Point3& anchor)
{
    for (const gli::PlacedText& t : placed.texts) {
        Label label{owner, atEnd, anchor, t};
        label.text.first = static_cast<int>(glyphs.size());
        for (int g = t.first; g < t.first + t.count; ++g) {
            const gli::PlacedGlyph& p = placed.glyphs[static_cast<std::size_t>(g)];
            double m[16];
            float colour[4];
            for (int k = 0; k < 16; ++k)
                m[k] = p.matrix[static_cast<std::size_t>(k)];
            for (int k = 0; k < 4; ++k)
                colour[k] = p.colour[static_cast<std::size_t>(k)];
            // The side the front face shows to: along the glyph's z axis,
            // or against it when the matrix mirrors (which turns the
            // windings round).
            const double det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                               m[8] * (m[1] * m[6] - m[5] * m[2]);
            const double side = det < 0 ? -1 : 1;
            glyphs.push_back({p.code,
                              shapeInstance(m, colour),
                              {m[12], m[13], m[14]},
                              {side * m[8], side * m[9], side * m[10]}});
        }
        // A glyph reaches less than an em from its origin (its advance, its
        // height and its depth).
        for (int g = label.text.first; g < label.text.first + label.text.count; ++g) {
            const Point3& o = glyphs[static_cast<std::size_t>(g)].origin;
            const double em = label.text.size;
            label.box.add(static_cast<float>(o.x - em), static_cast<float>(o.y - em),
                          static_cast<float>(o.z - em));
            label.box.add(static_cast<float>(o.x + em), static_cast<float>(o.y + em),
                          static_cast<float>(o.z + em));
        }
        anchors.add(static_cast<int>(labels.size()), anchor.x, anchor.y);
        labels.push_back(label);
    }
}

// The labels `draw` places through a recorder that keeps nothing else.
template <typename Draw> void LabelBatch::placeLabels(Draw draw, int owner, bool atEnd, const Point3& anchor)
{
    scratch.texts.clear();
    scratch.glyphs.clear();
    gli::Geometry none;
    gli::Recorder recorder(none);
    recorder.redirect(nullptr);
    recorder.placedLabels = &scratch;
    draw(recorder);
    take(scratch, owner, atEnd, anchor);
}

// The item's labels as it draws them for an eye at its centre (which is
// within their range).
void LabelBatch::addItem(CTrackObj& item, int owner, RecordSettings settings)
{
    settings.eye = item.centrePoint;
    settings.gradeLabelsOnly = true;
    placeLabels([&](gli::Recorder& recorder) { item.record(recorder, settings); }, owner, false,
                item.centrePoint);
}

void LabelBatch::addEnd(const EndPoint& r, int owner, const CGL3DText& text, bool centimetres)
{
    placeLabels(
        [&](gli::Recorder& recorder) { drawEndMarker(recorder, r, true, text, r.position, centimetres); },
        owner, true, r.position);
}

void LabelBatch::upload(const CGL3DText& text)
{
    for (auto& table : shapeOf)
        table.assign(256, GlyphShapes{});
    middleTolerance = text.hasMiddle ? text.middleTolerance : 0.0;
    for (const Glyph& g : glyphs)
        for (int form = 0; form < 3; ++form) {
            GlyphShapes& shape = shapeOf[form][g.code];
            if (shape.front >= 0)
                continue;
            const GlyphSides sides =
                splitGlyph(text.glyphShape(static_cast<CGL3DText::GlyphForm>(form), g.code));
            shape.front = shapes.addShape(sides.front);
            shape.back = sides.flat ? shape.front : shapes.addShape(sides.back);
        }
    shapes.upload();
}

void LabelBatch::release(std::vector<unsigned>& buffers, std::vector<unsigned>& arrays)
{
    shapes.release(buffers, arrays);
    labels.clear();
    anchors.clear();
    glyphs.clear();
    for (auto& table : shapeOf)
        table.clear();
}

bool LabelBatch::showsAt(const Label& label, const Frame& frame) const
{
    const double d = distance(label.anchor, frame.eye);
    return d < kRange && d >= frame.clearance;
}

// The label's glyphs in the form its size on the screen asks for (the
// smallest form draws nothing).
void LabelBatch::place(const Label& label, const Frame& frame)
{
    const double d = distance(label.text.centre, frame.eye);
    const double pixels = d > 0 ? label.text.size * frame.pixelScale / d : HUGE_VAL;
    const std::optional<CGL3DText::GlyphForm> form = labelGlyphForm(pixels, middleTolerance);
    if (!form)
        return;
    const std::vector<GlyphShapes>& shapesOfForm = shapeOf[static_cast<int>(*form)];
    for (int g = label.text.first; g < label.text.first + label.text.count; ++g) {
        const Glyph& glyph = glyphs[static_cast<std::size_t>(g)];
        const GlyphShapes& shape = shapesOfForm[glyph.code];
        // The front face faces along the normal from the glyph's plane, the
        // back face the other way from a plane behind it: where the eye
        // stands tells which one face culling could keep, and the glyph is
        // drawn with that face and its walls.
        const Point3& o = glyph.origin;
        const Point3& n = glyph.normal;
        const double above =
            (frame.eye.x - o.x) * n.x + (frame.eye.y - o.y) * n.y + (frame.eye.z - o.z) * n.z;
        shapes.addInstance(above > 0 ? shape.front : shape.back, glyph.instance);
    }
}
