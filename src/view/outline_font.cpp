#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

#include "mesh/recorder.h"
#include "view/outline_font.h"

#include "mesh/outline_simplify.h"

char16_t ansiToUnicode(unsigned char code)
{
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (code >= 0x80 && code < 0xA0)
        return high[code - 0x80];
    return code;
}

namespace {

// Outlines are taken at this pixel size and scaled to an em of 1, so that
// curves are flattened finely whatever the nominal character height.
constexpr double outlineSize = 256.0;
// The coarse glyphs, for texts a few pixels high, are flat, and their
// outlines keep only the points that stray more than this (in ems) from a
// straight line through fewer.
constexpr double coarseTolerance = 0.03;
// The middle glyphs are extruded like the fine ones from outlines thinned the
// same way, by this much: a tenth of a pixel at an em of 32 pixels, the
// largest they are drawn at, and less on smaller texts. Most labels near the
// eye show 8 to 32 pixels high, where the fine outlines' points lie a
// fraction of a pixel apart; this keeps about half of the points of curved
// glyphs.
constexpr double middleTolerance = 1.0 / 320.0;
constexpr double extrusion = 0.1;

struct Vertex2 {
    double x, y;
};
using Contour = std::vector<Vertex2>;

// Collects the tessellator's output as plain triangles (the edge-flag
// callback keeps it from making strips and fans).
struct TessResult {
    std::vector<Vertex2> triangles;
    std::deque<std::array<GLdouble, 3>> extra;
};

void GLAPIENTRY tessBegin(GLenum, void*) {}
void GLAPIENTRY tessEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY tessVertex(void* vertex, void* data)
{
    const GLdouble* v = static_cast<const GLdouble*>(vertex);
    static_cast<TessResult*>(data)->triangles.push_back({v[0], v[1]});
}
void GLAPIENTRY tessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    auto* result = static_cast<TessResult*>(data);
    result->extra.push_back({coords[0], coords[1], coords[2]});
    *out = result->extra.back().data();
}
void GLAPIENTRY tessError(GLenum error, void*)
{
    std::fprintf(stderr, "GL error: %s\n", reinterpret_cast<const char*>(gluErrorString(error)));
}

double signedArea(const Contour& c)
{
    double a = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Vertex2& p = c[i];
        const Vertex2& q = c[(i + 1) % c.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// The glyph's contours in em units, y up, without repeated closing points.
std::vector<Contour> glyphContours(const QRawFont& font, quint32 glyph)
{
    std::vector<Contour> contours;
    const QPainterPath path = font.pathForGlyph(glyph);
    const double size = outlineSize;
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        Contour c;
        for (const QPointF& p : poly) {
            const Vertex2 v{p.x() / size, -p.y() / size};
            if (c.empty() || c.back().x != v.x || c.back().y != v.y)
                c.push_back(v);
        }
        while (c.size() > 1 && c.front().x == c.back().x && c.front().y == c.back().y)
            c.pop_back();
        if (c.size() >= 3)
            contours.push_back(std::move(c));
    }
    return contours;
}

// The contours with their points thinned: each stays within the tolerance
// of the points it drops. Contours that shrink below a triangle are dropped.
std::vector<Contour> simplified(const std::vector<Contour>& contours, double tolerance)
{
    std::vector<Contour> out;
    for (const Contour& c : contours) {
        const std::vector<char> keep = keptByDouglasPeucker(c, tolerance);
        Contour thin;
        for (std::size_t i = 0; i < c.size(); ++i)
            if (keep[i])
                thin.push_back(c[i]);
        if (thin.size() >= 3)
            out.push_back(std::move(thin));
    }
    return out;
}

std::vector<Vertex2> tessellate(GLUtesselator* tess, const std::vector<Contour>& contours)
{
    TessResult result;
    std::deque<std::array<GLdouble, 3>> coords;
    gluTessBeginPolygon(tess, &result);
    for (const Contour& c : contours) {
        gluTessBeginContour(tess);
        for (const Vertex2& v : c) {
            coords.push_back({v.x, v.y, 0.0});
            gluTessVertex(tess, coords.back().data(), coords.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    if (result.triangles.size() % 3)
        result.triangles.resize(result.triangles.size() / 3 * 3);
    return result.triangles;
}

// Front face at z = 0 facing +z, back face at z = -depth facing -z; each
// triangle is wound counter-clockwise as seen from its side.
void emitFaces(gli::Recorder& recorder, const std::vector<Vertex2>& tris)
{
    recorder.begin(gli::Primitive::Triangles);
    for (int side = 0; side < 2; ++side) {
        const double z = side ? -extrusion : 0.0;
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Contour t{tris[i], tris[i + 1], tris[i + 2]};
            const bool ccw = signedArea(t) > 0;
            const bool keep = ccw != (side == 1);
            const Vertex2& b = keep ? t[1] : t[2];
            const Vertex2& c = keep ? t[2] : t[1];
            recorder.vertex(t[0].x, t[0].y, z);
            recorder.vertex(b.x, b.y, z);
            recorder.vertex(c.x, c.y, z);
        }
    }
    recorder.end();
}

// Side walls between the faces, facing out of the solid. The largest contour
// is an outer one and tells which way round the font winds its outers.
void emitWalls(gli::Recorder& recorder, const std::vector<Contour>& contours)
{
    double largest = 0;
    for (const Contour& c : contours)
        if (std::fabs(signedArea(c)) > std::fabs(largest))
            largest = signedArea(c);
    const bool outwardLeft = largest < 0;
    recorder.begin(gli::Primitive::Quads);
    for (const Contour& c : contours)
        for (std::size_t i = 0; i < c.size(); ++i) {
            Vertex2 a = c[i], b = c[(i + 1) % c.size()];
            if (!outwardLeft)
                std::swap(a, b);
            recorder.vertex(a.x, a.y, 0);
            recorder.vertex(b.x, b.y, 0);
            recorder.vertex(b.x, b.y, -extrusion);
            recorder.vertex(a.x, a.y, -extrusion);
        }
    recorder.end();
}

// The glyph extruded: its faces and walls.
void emitSolid(gli::Recorder& recorder, GLUtesselator* tess, const std::vector<Contour>& contours)
{
    if (contours.empty())
        return;
    emitFaces(recorder, tessellate(tess, contours));
    emitWalls(recorder, contours);
}

// The glyph flat: its front face alone, meant to be drawn with face culling
// off.
void emitFlat(gli::Recorder& recorder, GLUtesselator* tess, const std::vector<Contour>& contours)
{
    if (contours.empty())
        return;
    const std::vector<Vertex2> thin = tessellate(tess, contours);
    recorder.begin(gli::Primitive::Triangles);
    for (const Vertex2& v : thin)
        recorder.vertex(v.x, v.y, 0);
    recorder.end();
}

// The glyph's smudge: a flat rectangle of the ink's area, centred on the
// ink's centroid and shaped like its bounding box.
void emitSmudge(gli::Recorder& recorder, GLUtesselator* tess, const std::vector<Contour>& contours)
{
    if (contours.empty())
        return;
    double area = 0, cx = 0, cy = 0;
    const std::vector<Vertex2> tris = tessellate(tess, contours);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const double a = std::fabs(signedArea({tris[i], tris[i + 1], tris[i + 2]}));
        area += a;
        cx += a * (tris[i].x + tris[i + 1].x + tris[i + 2].x) / 3;
        cy += a * (tris[i].y + tris[i + 1].y + tris[i + 2].y) / 3;
    }
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
    for (const Contour& c : contours)
        for (const Vertex2& v : c) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            bottom = std::min(bottom, v.y);
            top = std::max(top, v.y);
        }
    const double boxArea = (right - left) * (top - bottom);
    if (!(area > 0) || !(boxArea > 0))
        return;
    cx /= area;
    cy /= area;
    const double k = std::sqrt(area / boxArea);
    const double hw = k * (right - left) / 2, hh = k * (top - bottom) / 2;
    const Vertex2 corners[4] = {
        {cx - hw, cy - hh}, {cx + hw, cy - hh}, {cx + hw, cy + hh}, {cx - hw, cy + hh}};
    recorder.begin(gli::Primitive::Triangles);
    for (int i : {0, 1, 2, 0, 2, 3})
        recorder.vertex(corners[i].x, corners[i].y, 0);
    recorder.end();
}

} // namespace

namespace {

GLUtesselator* newTessellator()
{
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(tessBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(tessEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(tessVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(tessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(tessError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0, 0, 1);
    return tess;
}

// The glyph of a character code in the font, 0 when it has none.
quint32 glyphOf(const QRawFont& raw, int code)
{
    const char16_t ch = ansiToUnicode(static_cast<unsigned char>(code));
    if (ch < 0x20 || !raw.isValid())
        return 0;
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(ch)));
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

void readMetrics(const QRawFont& raw, quint32 glyph, CGL3DText::GlyphMetrics& m)
{
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{glyph});
    const QRectF box = raw.boundingRect(glyph);
    m.cellIncX = static_cast<float>(advances.isEmpty() ? 0.0 : advances.front().x() / outlineSize);
    m.blackBoxX = static_cast<float>(box.width() / outlineSize);
    m.blackBoxY = static_cast<float>(box.height() / outlineSize);
    m.originX = static_cast<float>(box.left() / outlineSize);
    m.originY = static_cast<float>(-box.top() / outlineSize);
}

// The glyphs of the codes 0 to 254 in their four forms, and their metrics.
// Each glyph's outline is read from the font once for all forms.
void buildGlyphs(CGL3DText& text, QRawFont raw)
{
    raw.setPixelSize(outlineSize);
    GLUtesselator* tess = newTessellator();
    const auto record = [](gli::Geometry& into, bool culling, const auto& shape) {
        into.clear();
        gli::Recorder recorder(into);
        recorder.setCulling(culling);
        shape(recorder);
    };
    for (int code = 0; code < 255; ++code) {
        CGL3DText::GlyphMetrics& m = text.metrics[code];
        m = {};
        const quint32 glyph = glyphOf(raw, code);
        std::vector<Contour> contours;
        if (glyph != 0) {
            readMetrics(raw, glyph, m);
            contours = glyphContours(raw, glyph);
        }
        record(text.glyphs[code], true, [&](gli::Recorder& r) { emitSolid(r, tess, contours); });
        record(text.middleGlyphs[code], true,
               [&](gli::Recorder& r) { emitSolid(r, tess, simplified(contours, middleTolerance)); });
        record(text.coarseGlyphs[code], false,
               [&](gli::Recorder& r) { emitFlat(r, tess, simplified(contours, coarseTolerance)); });
        record(text.farGlyphs[code], false, [&](gli::Recorder& r) { emitSmudge(r, tess, contours); });
    }
    gluDeleteTess(tess);
}

} // namespace

void createFont(CGL3DText& text, int height)
{
    QFont font("Arial");
    font.setPixelSize(height > 0 ? height : 12);
    font.setWeight(QFont::Normal);
    const QRawFont raw = QRawFont::fromFont(font);
    buildGlyphs(text, raw);
    text.metrics[255] = {};
    text.middleTolerance = middleTolerance;
    text.hasMiddle = true;
    text.hasCoarse = true;
    text.hasFar = true;
    text.built = true;
}
