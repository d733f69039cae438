#pragma once

#include <array>
#include <string>

#include "mesh/immediate.h"

namespace gli {
class Recorder;
}

// Text as extruded glyph polygons, recorded from the glyphs' geometry. The
// glyphs and metrics are made by the view's font builder. How fine the
// glyphs are follows the size the text shows on the screen (mesh/detail.h).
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
    // Records the text with its left end at -width * alignment on the x axis.
    void drawText(gli::Recorder& recorder, double alignment, const std::string& text) const;

    std::array<GlyphMetrics, 256> metrics{};
    // The glyphs (em units), one per character code.
    std::array<gli::Geometry, 256> glyphs;
    // Simpler glyphs for texts a few pixels high: the front face alone,
    // drawn from both sides (none while hasCoarse is false: the fine glyphs
    // serve). Texts under a pixel high are not drawn.
    std::array<gli::Geometry, 256> coarseGlyphs;
    bool hasCoarse = false;
    // Smudges for texts under kFarTextEm pixels high (mesh/detail.h): each
    // glyph as one flat rectangle, drawn from both sides, of the glyph's
    // ink area, centred on its ink and shaped like its ink's bounding box,
    // so that it covers about as many pixels, in the same place, as the
    // glyph would (none while hasFar is false: the coarse glyphs serve).
    std::array<gli::Geometry, 256> farGlyphs;
    bool hasFar = false;
    // Glyphs extruded like the fine ones from thinner outlines, for texts a
    // few dozen pixels high (none while hasMiddle is false: the fine glyphs
    // serve). Their outlines stray at most middleTolerance (in ems) from
    // the fine ones.
    std::array<gli::Geometry, 256> middleGlyphs;
    double middleTolerance = 0;
    bool hasMiddle = false;
    // True once the font builder has filled the glyphs.
    bool built = false;

    // The forms a glyph comes in, from the finest.
    enum class GlyphForm { Fine, Middle, Coarse };
    // The glyph shape of a character in a form.
    const gli::Geometry& glyphShape(GlyphForm form, unsigned char code) const
    {
        if (form == GlyphForm::Coarse && hasCoarse)
            return coarseGlyphs[code];
        if (form == GlyphForm::Middle && hasMiddle)
            return middleGlyphs[code];
        return glyphs[code];
    }

private:
    // Records the text in the given form, moved left by shift.
    void drawForm(gli::Recorder& recorder, int form, double shift, const std::string& text) const;
    // Hands a grade label's glyphs to the recorder's placed labels.
    void placeGlyphs(gli::Recorder& recorder, double alignment, double width, const std::string& text) const;
};
