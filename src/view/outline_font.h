#pragma once

#include "mesh/gl_3d_text.h"

// Builds the extruded outline glyphs of "Arial" (em height 1, depth 0.1) for
// codes 0 to 254, their extruded forms thinned for texts up to a few dozen
// pixels high, their flat forms thinned further for texts a few pixels
// high and their smudges for texts smaller still, as geometry with their
// metrics. Needs no OpenGL context.
void createFont(CGL3DText& text, int height);

// The Unicode character of an 8-bit code in the Windows ANSI code page; 0
// for the codes it leaves undefined.
char16_t ansiToUnicode(unsigned char code);
