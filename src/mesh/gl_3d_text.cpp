#include "mesh/gl_3d_text.h"
#include "mesh/detail.h"
#include "mesh/immediate.h"

#include <GL/gl.h>

double CGL3DText::textWidth(const std::string& text) const
{
    double w = 0;
    for (unsigned char c : text)
        if (c != 255)
            w += metrics[c].cellIncX;
    return w;
}

void CGL3DText::drawText(double alignment, const std::string& text) const
{
    if (text.empty())
        return;
    const double w = textWidth(text);
    // Sized by its em, placed at its middle.
    gli::drawDetailed(gli::DetailRule::Text, w * (0.5 - alignment), 0.35, 0, 1.0,
                      [&](int form) { drawForm(form, w * alignment, text); });
}

void CGL3DText::drawForm(int form, double shift, const std::string& text) const
{
    if (form >= 2)
        return;
    const bool coarse = form == 1 && coarseListBase != 0;
    if (gli::mode() == gli::Mode::Record) {
        const auto& shapes = coarse ? coarseGlyphs : glyphs;
        gli::pushMatrix();
        gli::translate(-shift, 0, 0);
        for (unsigned char c : text) {
            if (c == 255)
                continue;
            gli::replay(shapes[c]);
            gli::translate(metrics[c].cellIncX, 0, 0);
        }
        gli::popMatrix();
        return;
    }
    glPushMatrix();
    glTranslated(-shift, 0, 0);
    glPushAttrib(GL_LIST_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    // The coarse glyphs are flat and show from both sides.
    if (coarse)
        glDisable(GL_CULL_FACE);
    glListBase(coarse ? coarseListBase : listBase);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
    glPopMatrix();
}
