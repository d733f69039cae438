#pragma once

// The recorder every item draws into: begin / vertex / end with colours and
// a matrix stack, as plain triangles and lines in layout coordinates
// (gli::Geometry). Whoever asks for the drawing makes a recorder, says what
// it wants kept (the three rail levels, the forms of parts drawn by their
// size, the grade labels) and hands it to the items.

#include <array>
#include <vector>

#include "base/point3.h"
#include "mesh/immediate.h"

namespace gli {

struct DetailPart;

// A glyph of a grade label in place: its character code, the matrix that
// places the glyph's em-unit shape in layout coordinates (column-major) and
// its colour.
struct PlacedGlyph {
    unsigned char code = 0;
    std::array<double, 16> matrix{};
    std::array<float, 4> colour{};
};

// A grade label's text as placed glyphs: the centre and size (its em) it
// chooses its form by (mesh/detail.h) and its run of glyphs.
struct PlacedText {
    Point3 centre;
    double size = 0;
    int first = 0, count = 0;
};

// Where grade labels go as placed glyphs rather than as geometry, for a
// window that draws every glyph of a form from one shape.
struct PlacedTexts {
    std::vector<PlacedText> texts;
    std::vector<PlacedGlyph> glyphs;
};

// What the vertices between begin and end make.
enum class Primitive {
    Triangles,
    TriangleStrip,
    TriangleFan,
    Polygon,
    Quads,
    QuadStrip,
    Lines,
    LineStrip,
    LineLoop
};

// Where the picture is seen from, for parts that choose their form by the
// pixels their size covers (mesh/detail.h).
struct DetailView {
    Point3 eye;
    // Pixels a length of 1 covers at distance 1 from the eye.
    double pixelScale = 0;
};

class Recorder {
public:
    using Matrix = std::array<double, 16>;

    explicit Recorder(Geometry& target);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void begin(Primitive primitive);
    void vertex(double x, double y, double z);
    void vertex(const double* v) { vertex(v[0], v[1], v[2]); }
    void end();

    void color(double r, double g, double b, double a = 1.0);
    void color(const double (&rgb)[3]) { color(rgb[0], rgb[1], rgb[2], 1.0); }
    void colorUb(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255);
    const std::array<float, 4>& currentColour() const { return colour_; }

    void pushMatrix();
    void popMatrix();
    void translate(double x, double y, double z);
    // Turns by degrees about the axis (x, y, z), as glRotate does.
    void rotate(double degrees, double x, double y, double z);
    void scale(double x, double y, double z);
    // The current matrix, column-major.
    const Matrix& matrix() const { return stack_.back(); }
    // A point of the current coordinates in layout coordinates.
    Point3 placed(double x, double y, double z) const;

    // Whether triangles are culled by their winding (TwoSided runs when not).
    bool culling() const { return culling_; }
    void setCulling(bool on) { culling_ = on; }

    // Records geometry recorded earlier (in its own coordinates) again,
    // placed by the current matrix and in the current colour; its runs keep
    // their kinds.
    void replay(const Geometry& geometry);
    // Indexed triangles from flat arrays of three doubles per vertex, each
    // vertex in its own colour, placed by the current matrix.
    void triangles(const std::vector<double>& vertices, const std::vector<double>& colours,
                   const std::vector<int>& indices);

    // Where the geometry goes now (null while it is dropped).
    Geometry* target() const { return target_; }
    // Sends the geometry to another target from now on (null drops it).
    void redirect(Geometry* target) { target_ = target; }

    // Rails that choose their level by distance record each of their three
    // levels into levels[0..2] while set; otherwise they record level 0.
    std::array<Geometry*, 3> levels{nullptr, nullptr, nullptr};
    bool keepLevels() const { return levels[0] && levels[1] && levels[2]; }
    // Parts drawn by their size keep all their forms here while set.
    std::vector<DetailPart>* details = nullptr;
    // Without kept forms, parts choose one for this view; without a view,
    // the finest.
    const DetailView* view = nullptr;
    // Only parts shown in their finest form are recorded, and nothing else:
    // the texts near the eye, which kept forms leave out (detail.h).
    bool finestOnly = false;

    // Grade labels go here; null leaves them out.
    Geometry* gradeLabels = nullptr;
    // While set, the texts of grade labels go here glyph by glyph instead.
    PlacedTexts* placedLabels = nullptr;
    bool inGradeLabel() const { return inLabel_; }
    // Records what is drawn between beginGradeLabel and endGradeLabel into
    // gradeLabels.
    void beginGradeLabel();
    void endGradeLabel();

private:
    friend void drawDetailedPart(Recorder&, bool);
    // Where vertices go now: nothing outside the finest parts while only
    // those are asked for.
    Geometry* out() const { return finestOnly && !inPart_ ? nullptr : target_; }
    void applyMatrix(const Matrix& m);
    Vertex vertexAt(double x, double y, double z) const;
    void flushPending();

    Geometry* target_;
    Geometry* labelHome_ = nullptr;
    bool inLabel_ = false;
    bool inPart_ = false;
    std::array<float, 4> colour_{1, 1, 1, 1};
    std::vector<Matrix> stack_;
    bool identity_ = true;
    bool culling_ = true;
    Primitive primitive_ = Primitive::Triangles;
    std::vector<Vertex> pending_;
};

} // namespace gli
