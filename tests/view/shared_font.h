#pragma once

#include "mesh/gl_3d_text.h"
#include "view/outline_font.h"

// The glyphs of one font, built once for the tests that only read them.
inline const CGL3DText& sharedFont()
{
    static const CGL3DText text = [] {
        CGL3DText t;
        createFont(t, 12);
        return t;
    }();
    return text;
}
