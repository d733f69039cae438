#include "mesh/gl_3d_text.h"
#include "mesh/detail.h"
#include "mesh/recorder.h"

double CGL3DText::textWidth(const std::string& text) const
{
    double w = 0;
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
    // Sized by its em, placed at its middle.
    gli::drawDetailed(recorder, gli::DetailRule::Text, w * (0.5 - alignment), 0.35, 0, 1.0,
                      [&](int form) { drawForm(recorder, form, w * alignment, text); });
}

void CGL3DText::drawForm(gli::Recorder& recorder, int form, double shift, const std::string& text) const
{
    if (form >= 2)
        return;
    const auto& shapes = form == 1 && hasCoarse ? coarseGlyphs : glyphs;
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
