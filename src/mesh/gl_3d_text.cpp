/*
 * Measures and records strings of glyphs: each character's shape is replayed and the pen then
 * moves right by its advance, and code 255 is skipped everywhere. drawText either hands a grade
 * label's glyphs, each with its own matrix, to the recorder's placed labels, or lets drawDetailed
 * choose a form and calls drawForm for it. Both paths shift the text left by width times
 * alignment, so alignment 0 puts the left end at the origin, 0.5 the middle and 1 the right end.
 */
#include "mesh/gl_3d_text.h"

#include <cmath>

#include "mesh/detail.h"
#include "mesh/recorder.h"

double CGL3DText::textWidth(const std::string& text) const
{
    double w = 0;
    // Reading bytes as unsigned char makes codes above 127 index metrics 128 to 255 instead of
    // going negative.
    for (unsigned char c : text)
        if (c != 255)
            w += metrics[c].cellIncX;
    return w;
}

void CGL3DText::drawText(gli::Recorder& recorder, double alignment, const std::string& text) const
{
    if (text.empty())
        return;
    const double w = textWidth(text);
    // Grade labels are handed over as placed glyphs only while the recorder collects placed
    // labels; otherwise they are recorded like any other text.
    if (recorder.placedLabels && recorder.inGradeLabel()) {
        placeGlyphs(recorder, alignment, w, text);
        return;
    }
    // Sized by its em, placed at its middle.
    gli::drawDetailed(recorder, gli::DetailRule::Text, w * (0.5 - alignment), 0.35, 0, 1.0,
                      [&](int form) { drawForm(recorder, form, w * alignment, text); });
}

void CGL3DText::placeGlyphs(gli::Recorder& recorder, double alignment, double width,
                            const std::string& text) const
{
    gli::PlacedTexts& out = *recorder.placedLabels;
    const gli::Recorder::Matrix& m = recorder.matrix();
    gli::PlacedText placed;
    // The centre and size drawDetailed would give the text.
    placed.centre = recorder.placed(width * (0.5 - alignment), 0.35, 0);
    // The length of the matrix's first column is the scale the text's x axis is drawn at.
    placed.size = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    // first and count bracket this text's glyphs within out.glyphs.
    placed.first = static_cast<int>(out.glyphs.size());
    recorder.pushMatrix();
    recorder.translate(-width * alignment, 0, 0);
    for (unsigned char c : text) {
        if (c == 255)
            continue;
        // Each glyph keeps the matrix at its own pen position, so it can be drawn without the
        // glyphs before it.
        out.glyphs.push_back({c, recorder.matrix(), recorder.currentColour()});
        recorder.translate(metrics[c].cellIncX, 0, 0);
    }
    recorder.popMatrix();
    placed.count = static_cast<int>(out.glyphs.size()) - placed.first;
    out.texts.push_back(placed);
}

void CGL3DText::drawForm(gli::Recorder& recorder, int form, double shift, const std::string& text) const
{
    // Forms at or above kNoTextForm draw nothing.
    if (form >= gli::kNoTextForm)
        return;
    // Form 2 takes the far glyphs, form 1 and above the coarse ones, and anything else the fine
    // ones, each falling back when missing: form 2 without far glyphs but with coarse ones gets
    // coarse, and with neither gets fine.
    const auto& shapes = form == 2 && hasFar ? farGlyphs : form >= 1 && hasCoarse ? coarseGlyphs : glyphs;
    recorder.pushMatrix();
    recorder.translate(-shift, 0, 0);
    for (unsigned char c : text) {
        if (c == 255)
            continue;
        recorder.replay(shapes[c]);
        recorder.translate(metrics[c].cellIncX, 0, 0);
    }
    recorder.popMatrix();
}
