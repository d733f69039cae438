#include "view/label_batch.h"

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

constexpr double kLabelRange = 100.0;

} // namespace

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
            glyphs.push_back({p.code, shapeInstance(m, colour)});
        }
        labels.push_back(label);
    }
}

// The item's labels as it draws them for an eye at its centre (which is
// within their range).
void LabelBatch::addItem(CTrackObj& item, int owner, RecordSettings settings)
{
    scratch.texts.clear();
    scratch.glyphs.clear();
    gli::Geometry none;
    gli::Recorder recorder(none);
    recorder.redirect(nullptr);
    recorder.placedLabels = &scratch;
    settings.eye = item.centrePoint;
    settings.gradeLabelsOnly = true;
    item.record(recorder, settings);
    take(scratch, owner, false, item.centrePoint);
}

void LabelBatch::addEnd(const EndPoint& r, int owner, const CGL3DText& text, bool centimetres)
{
    scratch.texts.clear();
    scratch.glyphs.clear();
    gli::Geometry none;
    gli::Recorder recorder(none);
    recorder.redirect(nullptr);
    recorder.placedLabels = &scratch;
    drawEndMarker(recorder, r, true, text, r.position, centimetres);
    take(scratch, owner, true, r.position);
}

void LabelBatch::upload(const CGL3DText& text)
{
    for (auto& table : shapeOf)
        table.assign(256, -1);
    for (const Glyph& g : glyphs)
        for (int form = 0; form < 2; ++form) {
            int& shape = shapeOf[form][g.code];
            if (shape < 0)
                shape = shapes.addShape(text.glyphShape(form, g.code));
        }
    shapes.upload();
}

void LabelBatch::release(std::vector<unsigned>& buffers, std::vector<unsigned>& arrays)
{
    shapes.release(buffers, arrays);
    labels.clear();
    glyphs.clear();
    for (auto& table : shapeOf)
        table.clear();
    drawn = 0;
}

bool LabelBatch::showsAt(const Label& label, const Frame& frame) const
{
    const double d = distance(label.anchor, frame.eye);
    return d < kLabelRange && d >= frame.clearance;
}

// The label's glyphs in the form its size on the screen asks for (the
// smallest form draws nothing).
void LabelBatch::place(const Label& label, const Frame& frame)
{
    const double d = distance(label.text.centre, frame.eye);
    const double pixels = d > 0 ? label.text.size * frame.pixelScale / d : HUGE_VAL;
    const int form = gli::detailForm(gli::DetailRule::Text, pixels);
    if (form >= 2)
        return;
    ++drawn;
    for (int g = label.text.first; g < label.text.first + label.text.count; ++g) {
        const Glyph& glyph = glyphs[static_cast<std::size_t>(g)];
        shapes.addInstance(shapeOf[form][glyph.code], glyph.instance);
    }
}
