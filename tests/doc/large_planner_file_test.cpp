// The size of the largest planner files met: 650 structures and 1,600
// drawings holding about 60,000 line primitives, close to 4 MB. Such a file
// loads whole, without a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../support/temp_layout.h"
#include "doc/document.h"
#include "drawing/draw.h"
#include "drawing/structure.h"

namespace {

// Builds the text of a large planner file: 20 LAYERS records whose quoted names hold "&", the
// CURRENT and LINK records, then the structures, then the drawings, each closed by its own END.
// Each structure holds two four-point shapes and one L3 line. Each drawing holds linesPerDrawing
// L3 lines and one each of A3, G3, B3 and Z.
std::string largeFile(int structures, int drawings, int linesPerDrawing)
{
    std::string text = "VERSION 12\n";
    for (int n = 0; n < 20; ++n)
        text +=
            "LAYERS " + std::to_string(n) + " 1 0 0 0 0 0 0 0 0 \"Layer " + std::to_string(n) + " & more\"\n";
    text += "LAYERS CURRENT 0\nLAYERS LINK 0 \"1;2\"\n";
    // snprintf cuts any longer line rather than writing past the buffer; the values formatted here
    // stay well under 200 characters.
    char line[200];
    for (int s = 0; s < structures; ++s) {
        // Structures lie 50 to a row, 20 apart, and layer s % 20 uses all 20 layers. For s = 57:
        // item 1057, layer 17, x = 140, y = 20, angle 399 % 360 = 39, and the name's doubled
        // quotes hold 57 in quotes.
        std::snprintf(line, sizeof line, "STRUCTURE %d %d 0 0 0 HO 1 %.6f %.6f 0 %.6f \"House \"\"%d\"\"\"\n",
                      1000 + s, s % 20, (s % 50) * 20.0, (s / 50) * 20.0, (s * 7) % 360 * 1.0, s);
        text += line;
        text += "\tF4 16744448 0.000000 4 0\n\t0 0 0\n\t8 0 0\n\t8 6 0\n\t0 6 0\n";
        text += "\tY4 0 0.020000 4 0\n\t0 0 0\n\t8 0 0\n\t8 6 0\n\t0 6 0\n";
        text += "\tL3 0 0.020000 0.000000 3.000000 0 8.000000 3.000000 0 0\n\tEND\n";
    }
    for (int d = 0; d < drawings; ++d) {
        // Drawings lie 40 to a row, 25 apart, rows running towards negative y. Numbers from 5000
        // stay clear of the structures' 1000 to 1649.
        std::snprintf(line, sizeof line, "DRAW %d %d 0 0 0 %.6f %.6f 0 0.000000 0\n", 5000 + d, d % 20,
                      (d % 40) * 25.0, -(d / 40) * 25.0);
        text += line;
        for (int k = 0; k < linesPerDrawing; ++k) {
            // k * 4099 % 16777216 keeps the colour within 24 bits; each line runs from (k/2, k/4)
            // to 3 further in x and 1 further in y.
            std::snprintf(line, sizeof line, "\tL3 %d 0.000000 %.6f %.6f 0 %.6f %.6f 0 0\n",
                          k * 4099 % 16777216, k * 0.5, k * 0.25, k * 0.5 + 3.0, k * 0.25 + 1.0);
            text += line;
        }
        text += "\tA3 0 0.000000 2.000000 1.000000 1.000000 0 0.000000 90.000000 0\n"
                "\tG3 255 0.000000 0.500000 4.000000 4.000000 0\n"
                "\tB3 12632256 0.750000 0.000000 0.000000 0 20.000000 0.000000 0 1\n"
                "\tZ 0 1.000000 1.000000 0.000000 0 12.000000 \"Label \"\"A\"\"\"\n\tEND\n";
    }
    return text;
}

} // namespace

TEST(LargePlannerFile, ThousandsOfDrawingsLoadWithoutAMessage)
{
    const std::string text = largeFile(650, 1600, 37);
    // Checks that the generator really produces a file of the advertised size before its loading
    // is judged.
    ASSERT_GT(text.size(), 3'500'000u);
    TempLayout file(text);
    CRavloViewerDoc doc("");
    ASSERT_TRUE(doc.onOpenDocument(file.path()));
    EXPECT_TRUE(doc.tables.loadMessages.empty());
    int structures = 0, drawings = 0;
    long lines = 0;
    // Only Draw primitives whose text starts with "L3" are counted, so the structures' L3 lines
    // and the A3, G3, B3 and Z lines stay out. That leaves exactly 1600 * 37.
    for (CXObj* o = doc.otherItems; o; o = o->nextOther()) {
        if (dynamic_cast<Structure*>(o))
            ++structures;
        if (auto* d = dynamic_cast<Draw*>(o)) {
            ++drawings;
            for (DrawItem* p = d->primitives.head(); p; p = p->next)
                lines += p->line.rfind("L3", 0) == 0;
        }
    }
    EXPECT_EQ(structures, 650);
    EXPECT_EQ(drawings, 1600);
    EXPECT_EQ(lines, 1600L * 37);
    // CURRENT and LINK add no layers of their own.
    EXPECT_EQ(doc.tables.layerNames.size(), 20u);
}
