#pragma once

// Immediate-mode drawing for the items' drawing code. By default every call
// goes straight to OpenGL. While a GeometryRecording is active the
// geometry is recorded instead, in layout coordinates (the matrix calls are
// applied here) as plain triangles and lines with their colours, ready to be
// drawn in a few calls from GPU buffers. While text only is asked for,
// geometry is dropped and only colours, matrices and display lists (text)
// reach OpenGL.

#include <GL/gl.h>

#include <array>
#include <vector>

namespace gli {

// One recorded vertex: position and RGBA colour, as OpenGL takes them.
struct Vertex {
    float x, y, z;
    float r, g, b, a;
};

// What a run of recorded vertices is drawn as.
enum class Kind { Triangles, Lines, TwoSided /* triangles with face culling off */ };

// Consecutive vertices of one kind, in drawing order.
struct Run {
    Kind kind;
    int first;
    int count;
};

// Geometry recorded by the drawing code, in drawing order: a new run starts
// wherever the kind changes, so that drawing the runs in order gives the
// picture the calls gave.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
    void add(Kind kind, const Vertex& v);
    bool empty() const { return vertices.empty(); }
    void clear();
};

enum class Mode { Draw, Record, TextOnly };

struct DetailPart;

// What the drawing calls do now.
Mode mode();

// Records every drawing call into target while it lives (not nestable).
// Levels of detail: while recordLevels is set, rail meshes record each of
// their three levels into levels[0..2] in place of the level asked for.
class GeometryRecording {
public:
    explicit GeometryRecording(Geometry& target);
    ~GeometryRecording();
    GeometryRecording(const GeometryRecording&) = delete;
    GeometryRecording& operator=(const GeometryRecording&) = delete;

    // Sends the recording to another target from now on.
    void redirect(Geometry& target);
    Geometry* levels[3] = {nullptr, nullptr, nullptr};
    bool recordLevels = false;
    // Parts drawn by the size they show (see detail.h) keep all their forms
    // here while set.
    std::vector<DetailPart>* details = nullptr;
};

// Drops all geometry while it lives; colours, matrices and text still draw.
// With finestOnly, only parts drawn in their finest form draw (detail.h):
// the texts near the eye, which recordings leave to be drawn live.
class TextOnly {
public:
    explicit TextOnly(bool finestOnly = false);
    ~TextOnly();
    TextOnly(const TextOnly&) = delete;
    TextOnly& operator=(const TextOnly&) = delete;
};

// True while a TextOnly asks for the finest forms only.
bool finestFormsOnly();

// The active recording; null unless recording.
GeometryRecording* recording();
// Where the recorded geometry goes now.
Geometry& target();
// The recording's current matrix (column-major, as OpenGL keeps it).
const std::array<double, 16>& currentMatrix();

void begin(GLenum primitive);
void vertex(double x, double y, double z);
void vertex(const double* v);
void end();
void normal(double x, double y, double z);
void color(double r, double g, double b, double a = 1.0);
void color(const double (&rgb)[3]);
void colorUb(GLubyte r, GLubyte g, GLubyte b, GLubyte a = 255);
void pushMatrix();
void popMatrix();
void translate(double x, double y, double z);
void rotate(double degrees, double x, double y, double z);
void scale(double x, double y, double z);
// Records geometry recorded earlier (in its own coordinates) again, placed by
// the current matrix and in the current colour.
void replay(const Geometry& geometry);
void callList(GLuint list);
// Face culling: GL_CULL_FACE itself, or whether recorded triangles are culled.
bool culling();
void setCulling(bool on);

// Indexed triangles from flat arrays of three doubles per vertex, transformed
// by the current matrix when recording.
void triangles(const std::vector<double>& vertices, const std::vector<double>& colours,
               const std::vector<int>& indices);

} // namespace gli
