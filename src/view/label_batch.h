#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/end_point.h"
#include "base/point3.h"
#include "mesh/gl_3d_text.h"
#include "mesh/recorder.h"
#include "view/frustum.h"
#include "view/plan_grid.h"
#include "view/shape_batch.h"

class CTrackObj;
struct RecordSettings;

// The glyph form a label draws in when its em covers `pixels` on the screen
// (none under a pixel): the coarse one below 8 pixels; above, the middle one
// while its outlines, which stray up to `middleTolerance` ems from the fine
// ones, stray no more than a tenth of a pixel, and the fine one beyond.
std::optional<CGL3DText::GlyphForm> labelGlyphForm(double pixels, double middleTolerance);

// The grade labels of the track items and the height labels at the track
// ends, recorded once as glyphs in place. Each frame shows the labels whose
// item centre or end lies within 100 inches of the eye (and, during a ride,
// not nearer than the clearance), each in the form its size on the screen
// asks for, every glyph shape drawn once for all its places. Labels wholly
// outside the picture are left out before they reach the GPU.
class LabelBatch {
public:
    // Labels show within this many inches of the eye.
    static constexpr double kRange = 100.0;

    // What a frame shows the labels by.
    struct Frame {
        Point3 eye;
        double pixelScale = 0; // pixels a length of 1 covers at distance 1
        double clearance = 0;  // labels nearer the eye are left out
        bool grades = false;   // the items' grade labels
        bool heights = false;  // the ends' height labels
        // The frame's projection times model-view (column-major): labels
        // wholly outside what it shows are left out.
        std::array<float, 16> viewProjection{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    };

    // Records the grade labels of a track item, shown by owner `owner`.
    void addItem(CTrackObj& item, int owner, RecordSettings settings);
    // Records the height label of an end, shown by owner `owner`.
    void addEnd(const EndPoint& r, int owner, const CGL3DText& text, bool centimetres);
    // Makes the glyph shapes the labels need (in every form) in a GPU
    // buffer.
    void upload(const CGL3DText& text);
    bool empty() const { return labels.empty(); }
    // Forgets every label, handing the buffers over to be deleted.
    void release(std::vector<unsigned>& buffers, std::vector<unsigned>& arrays);

    // Draws the labels the frame shows. shown(owner) tells whether an
    // item's labels may show (its layer visible, in view); an end's labels
    // follow endShown(owner).
    template <typename ItemShown, typename EndShown>
    void draw(const Frame& frame, ItemShown shown, EndShown endShown, unsigned triangles, unsigned lines);

private:
    struct Label {
        int owner;
        bool atEnd;
        Point3 anchor; // the point whose distance from the eye shows it
        gli::PlacedText text;
        Box box; // holds all its glyphs
    };
    struct Glyph {
        unsigned char code;
        ShapeInstance instance;
        Point3 origin, normal; // of its front face, in layout coordinates
    };
    // The shapes of a glyph in a form, one for each side it may be seen
    // from: its walls with its front face or with its back face, of which
    // the eye sees one at most (the same shape for a flat glyph).
    struct GlyphShapes {
        int front = -1, back = -1;
    };

    bool showsAt(const Label& label, const Frame& frame) const;
    void place(const Label& label, const Frame& frame);
    void take(const gli::PlacedTexts& placed, int owner, bool atEnd, const Point3& anchor);
    template <typename Draw> void placeLabels(Draw draw, int owner, bool atEnd, const Point3& anchor);

    std::vector<Label> labels;
    // The labels by their anchors, and those near the eye this frame.
    PlanGrid anchors{kRange};
    std::vector<int> nearby;
    std::vector<Glyph> glyphs;
    // The shapes of each character code in each form, by GlyphForm (none
    // while no label uses it).
    std::vector<GlyphShapes> shapeOf[3];
    double middleTolerance = 0;
    ShapeBatch shapes;
    gli::PlacedTexts scratch;
};

template <typename ItemShown, typename EndShown>
void LabelBatch::draw(const Frame& frame, ItemShown shown, EndShown endShown, unsigned triangles,
                      unsigned lines)
{
    if (!shapes.uploaded())
        return;
    shapes.clearInstances();
    const Frustum view(frame.viewProjection);
    anchors.near(frame.eye.x, frame.eye.y, kRange, nearby);
    for (const int index : nearby) {
        const Label& label = labels[static_cast<std::size_t>(index)];
        if (!(label.atEnd ? frame.heights && endShown(label.owner) : frame.grades && shown(label.owner)))
            continue;
        if (showsAt(label, frame) && !view.outside(label.box))
            place(label, frame);
    }
    shapes.draw(triangles, lines, true);
}
