#pragma once

#include "base/point3.h"
#include "mesh/outline_vertex.h"

class CGL3DText;

// What an item's drawing is asked for, beside the recorder it draws into.
struct RecordSettings {
    // DrawTunnels, DrawGrades and ColourByLayer (base/xbase.h).
    int flags = 0;
    // Grade labels show for items whose centre lies within 100 inches.
    Point3 eye;
    // The font of titles, texts and labels; none leaves them out.
    const CGL3DText* text = nullptr;
    // The document's outline records, which track outlines refer to.
    OutlineVertices* vertices = nullptr;
    // Only the grade labels are drawn (they change with the eye).
    bool gradeLabelsOnly = false;
};
