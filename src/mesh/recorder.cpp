/*
 * Turns immediate-mode drawing calls into plain triangles and lines in layout coordinates.
 * Vertices between begin and end are placed by the top of a matrix stack, given the current colour
 * and queued. end then splits the primitive into triangles or line pairs for the geometry that
 * out() gives. triangles and replay bypass the queue, and the grade-label calls swap the target
 * until the label is closed.
 */
#include "mesh/recorder.h"

#include <cmath>
#include <numbers>

namespace gli {

namespace {

using Matrix = Recorder::Matrix;

constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Column-major product a·b; applyMatrix multiplies on the right, so the transform given last is
// applied to points first, as in OpenGL.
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

} // namespace

Recorder::Recorder(Geometry& target) : target_(&target), stack_{kIdentity} {}

void Recorder::applyMatrix(const Matrix& m)
{
    stack_.back() = multiply(stack_.back(), m);
    // identity_ lets placed skip the multiply while no transform is in effect.
    identity_ = stack_.back() == kIdentity;
}

Point3 Recorder::placed(double x, double y, double z) const
{
    if (identity_)
        return {x, y, z};
    const Matrix& m = stack_.back();
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

Vertex Recorder::vertexAt(double x, double y, double z) const
{
    const Point3 p = placed(x, y, z);
    return {static_cast<float>(p.x),
            static_cast<float>(p.y),
            static_cast<float>(p.z),
            colour_[0],
            colour_[1],
            colour_[2],
            colour_[3]};
}

void Recorder::begin(Primitive primitive)
{
    primitive_ = primitive;
    pending_.clear();
}

void Recorder::vertex(double x, double y, double z)
{
    // While out() is null, vertices are dropped rather than queued, so end then adds nothing.
    if (out())
        pending_.push_back(vertexAt(x, y, z));
}

void Recorder::end()
{
    if (out())
        flushPending();
    // The queue is cleared even when nothing was added, so it never carries over to the next
    // begin.
    pending_.clear();
}

// The pending primitive as plain triangles or lines, in the order and with
// the winding OpenGL gives them.
void Recorder::flushPending()
{
    const std::vector<Vertex>& v = pending_;
    const std::size_t n = v.size();
    Geometry& g = *out();
    const Kind tri = culling_ ? Kind::Triangles : Kind::TwoSided;
    switch (primitive_) {
    case Primitive::Triangles:
        // Trailing vertices that do not complete a triangle are ignored, here and in the cases
        // below.
        for (std::size_t i = 0; i + 2 < n; i += 3)
            addTriangle(g, tri, v[i], v[i + 1], v[i + 2]);
        break;
    case Primitive::TriangleStrip:
        // Odd triangles swap their first two vertices so the whole strip keeps one winding;
        // vertices 0 to 4 give (0,1,2), (2,1,3), (2,3,4).
        for (std::size_t i = 0; i + 2 < n; ++i)
            if (i % 2 == 0)
                addTriangle(g, tri, v[i], v[i + 1], v[i + 2]);
            else
                addTriangle(g, tri, v[i + 1], v[i], v[i + 2]);
        break;
    case Primitive::TriangleFan:
    case Primitive::Polygon:
        for (std::size_t i = 1; i + 1 < n; ++i)
            addTriangle(g, tri, v[0], v[i], v[i + 1]);
        break;
    case Primitive::Quads:
        // Each quad is split along its diagonal from v[i] to v[i + 2].
        for (std::size_t i = 0; i + 3 < n; i += 4) {
            addTriangle(g, tri, v[i], v[i + 1], v[i + 2]);
            addTriangle(g, tri, v[i], v[i + 2], v[i + 3]);
        }
        break;
    case Primitive::QuadStrip:
        // A strip's quad runs i, i+1, i+3, i+2, so vertices 0 to 3 give triangles (0,1,3) and
        // (0,3,2).
        for (std::size_t i = 0; i + 3 < n; i += 2) {
            addTriangle(g, tri, v[i], v[i + 1], v[i + 3]);
            addTriangle(g, tri, v[i], v[i + 3], v[i + 2]);
        }
        break;
    case Primitive::Lines:
        for (std::size_t i = 0; i + 1 < n; i += 2)
            addLine(g, v[i], v[i + 1]);
        break;
    case Primitive::LineStrip:
    case Primitive::LineLoop:
        for (std::size_t i = 0; i + 1 < n; ++i)
            addLine(g, v[i], v[i + 1]);
        if (primitive_ == Primitive::LineLoop && n > 1)
            addLine(g, v[n - 1], v[0]);
        break;
    }
}

void Recorder::color(double r, double g, double b, double a)
{
    colour_ = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

void Recorder::colorUb(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    // Byte channels map 0..255 onto 0..1, so 128 gives about 0.502.
    colour_ = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void Recorder::pushMatrix()
{
    stack_.push_back(stack_.back());
}

void Recorder::popMatrix()
{
    // The bottom matrix is never popped, so an extra pop leaves the stack usable.
    if (stack_.size() > 1)
        stack_.pop_back();
    identity_ = stack_.back() == kIdentity;
}

void Recorder::translate(double x, double y, double z)
{
    Matrix m = kIdentity;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    applyMatrix(m);
}

void Recorder::rotate(double degrees, double x, double y, double z)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    // A zero axis leaves the matrix unchanged; otherwise the axis is normalised so its length does
    // not scale the turn.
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

void Recorder::scale(double x, double y, double z)
{
    Matrix m = kIdentity;
    m[0] = x;
    m[5] = y;
    m[10] = z;
    applyMatrix(m);
}

void Recorder::replay(const Geometry& geometry)
{
    Geometry* g = out();
    if (!g)
        return;
    for (const Run& run : geometry.runs)
        for (int i = run.first; i < run.first + run.count; ++i) {
            const Vertex& v = geometry.vertices[static_cast<std::size_t>(i)];
            // Recorded positions are placed again by the current matrix and take the current
            // colour in place of their own.
            g->add(run.kind, vertexAt(v.x, v.y, v.z));
        }
}

void Recorder::triangles(const std::vector<double>& vertices, const std::vector<double>& colours,
                         const std::vector<int>& indices)
{
    Geometry* g = out();
    if (!g)
        return;
    g->vertices.reserve(g->vertices.size() + indices.size());
    const Kind kind = culling_ ? Kind::Triangles : Kind::TwoSided;
    for (int i : indices) {
        const std::size_t k = static_cast<std::size_t>(i) * 3;
        // An index whose triple runs past either array is skipped.
        if (k + 2 >= vertices.size() || k + 2 >= colours.size())
            continue;
        const Point3 p = placed(vertices[k], vertices[k + 1], vertices[k + 2]);
        g->add(kind, {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z),
                      static_cast<float>(colours[k]), static_cast<float>(colours[k + 1]),
                      static_cast<float>(colours[k + 2]), 1.0f});
    }
}

void Recorder::beginGradeLabel()
{
    // A second begin while a label is open is ignored, so the saved target stays the one from
    // before the first; with gradeLabels null the label is dropped.
    if (inLabel_)
        return;
    inLabel_ = true;
    labelHome_ = target_;
    target_ = gradeLabels;
}

void Recorder::endGradeLabel()
{
    if (!inLabel_)
        return;
    inLabel_ = false;
    target_ = labelHome_;
}

} // namespace gli
