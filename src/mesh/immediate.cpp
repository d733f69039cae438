#include "mesh/immediate.h"

#include <cmath>
#include <numbers>

namespace gli {

namespace {

using Matrix = std::array<double, 16>;

constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The recorder's state: one user-interface thread draws.
struct State {
    Mode mode = Mode::Draw;
    GeometryRecording* recording = nullptr;
    Geometry* target = nullptr;
    float colour[4] = {1, 1, 1, 1};
    std::vector<Matrix> stack{kIdentity};
    bool identity = true;
    bool culling = true;
    GLenum primitive = GL_TRIANGLES;
    std::vector<Vertex> pending;
    bool finestOnly = false;
};

State& state()
{
    static State s;
    return s;
}

Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = sum;
        }
    return r;
}

void applyMatrix(const Matrix& m)
{
    State& s = state();
    s.stack.back() = multiply(s.stack.back(), m);
    s.identity = s.stack.back() == kIdentity;
}

Vertex placed(double x, double y, double z)
{
    const State& s = state();
    if (s.identity)
        return {static_cast<float>(x),
                static_cast<float>(y),
                static_cast<float>(z),
                s.colour[0],
                s.colour[1],
                s.colour[2],
                s.colour[3]};
    const Matrix& m = s.stack.back();
    return {static_cast<float>(m[0] * x + m[4] * y + m[8] * z + m[12]),
            static_cast<float>(m[1] * x + m[5] * y + m[9] * z + m[13]),
            static_cast<float>(m[2] * x + m[6] * y + m[10] * z + m[14]),
            s.colour[0],
            s.colour[1],
            s.colour[2],
            s.colour[3]};
}

void addTriangle(Geometry& out, Kind kind, const Vertex& a, const Vertex& b, const Vertex& c)
{
    out.add(kind, a);
    out.add(kind, b);
    out.add(kind, c);
}

void addLine(Geometry& out, const Vertex& a, const Vertex& b)
{
    out.add(Kind::Lines, a);
    out.add(Kind::Lines, b);
}

// The pending primitive as plain triangles or lines, in the order and with
// the winding OpenGL gives them.
void flushPending()
{
    State& s = state();
    const std::vector<Vertex>& v = s.pending;
    const std::size_t n = v.size();
    Geometry& out = *s.target;
    const Kind tri = s.culling ? Kind::Triangles : Kind::TwoSided;
    switch (s.primitive) {
    case GL_TRIANGLES:
        for (std::size_t i = 0; i + 2 < n; i += 3)
            addTriangle(out, tri, v[i], v[i + 1], v[i + 2]);
        break;
    case GL_TRIANGLE_STRIP:
        for (std::size_t i = 0; i + 2 < n; ++i)
            if (i % 2 == 0)
                addTriangle(out, tri, v[i], v[i + 1], v[i + 2]);
            else
                addTriangle(out, tri, v[i + 1], v[i], v[i + 2]);
        break;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
        for (std::size_t i = 1; i + 1 < n; ++i)
            addTriangle(out, tri, v[0], v[i], v[i + 1]);
        break;
    case GL_QUADS:
        for (std::size_t i = 0; i + 3 < n; i += 4) {
            addTriangle(out, tri, v[i], v[i + 1], v[i + 2]);
            addTriangle(out, tri, v[i], v[i + 2], v[i + 3]);
        }
        break;
    case GL_QUAD_STRIP:
        for (std::size_t i = 0; i + 3 < n; i += 2) {
            addTriangle(out, tri, v[i], v[i + 1], v[i + 3]);
            addTriangle(out, tri, v[i], v[i + 3], v[i + 2]);
        }
        break;
    case GL_LINES:
        for (std::size_t i = 0; i + 1 < n; i += 2)
            addLine(out, v[i], v[i + 1]);
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (std::size_t i = 0; i + 1 < n; ++i)
            addLine(out, v[i], v[i + 1]);
        if (s.primitive == GL_LINE_LOOP && n > 1)
            addLine(out, v[n - 1], v[0]);
        break;
    default:
        break;
    }
    s.pending.clear();
}

} // namespace

void Geometry::add(Kind kind, const Vertex& v)
{
    if (runs.empty() || runs.back().kind != kind)
        runs.push_back({kind, static_cast<int>(vertices.size()), 0});
    vertices.push_back(v);
    ++runs.back().count;
}

void Geometry::clear()
{
    vertices.clear();
    runs.clear();
}

Mode mode()
{
    return state().mode;
}

GeometryRecording::GeometryRecording(Geometry& target)
{
    State& s = state();
    s.mode = Mode::Record;
    s.recording = this;
    s.target = &target;
    s.stack.assign(1, kIdentity);
    s.identity = true;
    s.culling = true;
    s.pending.clear();
}

GeometryRecording::~GeometryRecording()
{
    State& s = state();
    s.mode = Mode::Draw;
    s.recording = nullptr;
    s.target = nullptr;
}

void GeometryRecording::redirect(Geometry& target)
{
    state().target = &target;
}

TextOnly::TextOnly(bool finestOnly)
{
    state().mode = Mode::TextOnly;
    state().finestOnly = finestOnly;
}

TextOnly::~TextOnly()
{
    state().mode = Mode::Draw;
    state().finestOnly = false;
}

bool finestFormsOnly()
{
    return state().mode == Mode::TextOnly && state().finestOnly;
}

GeometryRecording* recording()
{
    return state().recording;
}

Geometry& target()
{
    return *state().target;
}

const std::array<double, 16>& currentMatrix()
{
    return state().stack.back();
}

void begin(GLenum primitive)
{
    State& s = state();
    if (s.mode == Mode::Draw) {
        glBegin(primitive);
        return;
    }
    s.primitive = primitive;
    s.pending.clear();
}

void vertex(double x, double y, double z)
{
    State& s = state();
    if (s.mode == Mode::Draw)
        glVertex3d(x, y, z);
    else if (s.mode == Mode::Record)
        s.pending.push_back(placed(x, y, z));
}

void vertex(const double* v)
{
    vertex(v[0], v[1], v[2]);
}

void end()
{
    State& s = state();
    if (s.mode == Mode::Draw)
        glEnd();
    else if (s.mode == Mode::Record)
        flushPending();
}

void normal(double x, double y, double z)
{
    if (mode() == Mode::Draw)
        glNormal3d(x, y, z);
}

void color(double r, double g, double b, double a)
{
    State& s = state();
    if (s.mode != Mode::Record) {
        glColor4d(r, g, b, a);
        return;
    }
    s.colour[0] = static_cast<float>(r);
    s.colour[1] = static_cast<float>(g);
    s.colour[2] = static_cast<float>(b);
    s.colour[3] = static_cast<float>(a);
}

void color(const double (&rgb)[3])
{
    color(rgb[0], rgb[1], rgb[2], 1.0);
}

void colorUb(GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    State& s = state();
    if (s.mode != Mode::Record) {
        glColor4ub(r, g, b, a);
        return;
    }
    s.colour[0] = r / 255.0f;
    s.colour[1] = g / 255.0f;
    s.colour[2] = b / 255.0f;
    s.colour[3] = a / 255.0f;
}

void pushMatrix()
{
    State& s = state();
    if (s.mode != Mode::Record) {
        glPushMatrix();
        return;
    }
    s.stack.push_back(s.stack.back());
}

void popMatrix()
{
    State& s = state();
    if (s.mode != Mode::Record) {
        glPopMatrix();
        return;
    }
    if (s.stack.size() > 1)
        s.stack.pop_back();
    s.identity = s.stack.back() == kIdentity;
}

void translate(double x, double y, double z)
{
    if (mode() != Mode::Record) {
        glTranslated(x, y, z);
        return;
    }
    Matrix m = kIdentity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    applyMatrix(m);
}

void rotate(double degrees, double x, double y, double z)
{
    if (mode() != Mode::Record) {
        glRotated(degrees, x, y, z);
        return;
    }
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0)
        return;
    x /= length;
    y /= length;
    z /= length;
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1 - c;
    // Column-major, as glRotate defines it.
    const Matrix m{t * x * x + c,
                   t * x * y + s * z,
                   t * x * z - s * y,
                   0,
                   t * x * y - s * z,
                   t * y * y + c,
                   t * y * z + s * x,
                   0,
                   t * x * z + s * y,
                   t * y * z - s * x,
                   t * z * z + c,
                   0,
                   0,
                   0,
                   0,
                   1};
    applyMatrix(m);
}

void scale(double x, double y, double z)
{
    if (mode() != Mode::Record) {
        glScaled(x, y, z);
        return;
    }
    Matrix m = kIdentity;
    m[0] = x;
    m[5] = y;
    m[10] = z;
    applyMatrix(m);
}

void replay(const Geometry& geometry)
{
    State& s = state();
    if (s.mode != Mode::Record)
        return;
    for (const Run& run : geometry.runs)
        for (int i = run.first; i < run.first + run.count; ++i) {
            const Vertex& v = geometry.vertices[static_cast<std::size_t>(i)];
            s.target->add(run.kind, placed(v.x, v.y, v.z));
        }
}

void callList(GLuint list)
{
    if (mode() == Mode::Draw && list != 0)
        glCallList(list);
}

bool culling()
{
    if (mode() != Mode::Record)
        return glIsEnabled(GL_CULL_FACE);
    return state().culling;
}

void setCulling(bool on)
{
    if (mode() != Mode::Record) {
        if (on)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        return;
    }
    state().culling = on;
}

void triangles(const std::vector<double>& vertices, const std::vector<double>& colours,
               const std::vector<int>& indices)
{
    State& s = state();
    if (s.mode != Mode::Record)
        return;
    Geometry& out = *s.target;
    out.vertices.reserve(out.vertices.size() + indices.size());
    const Kind kind = s.culling ? Kind::Triangles : Kind::TwoSided;
    const float saved[4] = {s.colour[0], s.colour[1], s.colour[2], s.colour[3]};
    for (int i : indices) {
        const std::size_t k = static_cast<std::size_t>(i) * 3;
        if (k + 2 >= vertices.size() || k + 2 >= colours.size())
            continue;
        s.colour[0] = static_cast<float>(colours[k]);
        s.colour[1] = static_cast<float>(colours[k + 1]);
        s.colour[2] = static_cast<float>(colours[k + 2]);
        s.colour[3] = 1.0f;
        out.add(kind, placed(vertices[k], vertices[k + 1], vertices[k + 2]));
    }
    for (int c = 0; c < 4; ++c)
        s.colour[c] = saved[c];
}

} // namespace gli
