#pragma once

#include <array>
#include <string>

#include "mesh/immediate.h"

// Draws text as extruded glyph polygons from 256 display lists (one per
// character code), or records the same glyphs while a recording runs. The
// lists, glyphs and metrics are made by the view's font builder on its
// rendering context; drawing needs only OpenGL. How fine the glyphs are
// follows the size the text shows on the screen (mesh/detail.h).
class CGL3DText {
public:
    struct GlyphMetrics {
        float blackBoxX = 0, blackBoxY = 0;
        float originX = 0, originY = 0;
        float cellIncX = 0, cellIncY = 0;
    };

    virtual ~CGL3DText() = default;

    // Sum of the advances of the characters (code 255 counts 0).
    double textWidth(const std::string& text) const;
    // Draws the text with its left end at -width * alignment on the x axis.
    void drawText(double alignment, const std::string& text) const;

    std::array<GlyphMetrics, 256> metrics{};
    unsigned listBase = 0;
    // The same glyphs as geometry (em units), for recordings.
    std::array<gli::Geometry, 256> glyphs;
    // Simpler glyphs for texts a few pixels high: the front face alone,
    // drawn from both sides (0 and empty: none, the fine glyphs serve).
    // Texts under a pixel high are not drawn.
    unsigned coarseListBase = 0;
    std::array<gli::Geometry, 256> coarseGlyphs;

private:
    // Draws the text in the given form, moved left by shift.
    void drawForm(int form, double shift, const std::string& text) const;
};
