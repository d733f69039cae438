/*
 * Fills polygons, holes included, by handing their contours to the GLU tessellator and passing the
 * triangles it returns to a gli::Recorder. beginPolygon, addVertex, nextContour and endPolygon are
 * meant to be called in that order. Each GLU callback gets this object back as the polygon data
 * given to gluTessBeginPolygon and reaches the recorder through it. If gluNewTess fails, every
 * call does nothing.
 */
#include "mesh/tessellator.h"
#include "mesh/recorder.h"

#include <GL/glu.h>

#include <cstdio>

namespace {

using TessCallback = void (*)();

gli::Recorder& recorderOf(void* polygonData)
{
    return static_cast<PolygonTessellator*>(polygonData)->recorder();
}

void beginCallback(GLenum mode, void* polygonData)
{
    // With an edge-flag callback set, GLU reports only GL_TRIANGLES; strip and fan still map to
    // their own primitives, and anything else maps to Triangles.
    const gli::Primitive primitive = mode == GL_TRIANGLE_STRIP ? gli::Primitive::TriangleStrip
                                     : mode == GL_TRIANGLE_FAN ? gli::Primitive::TriangleFan
                                                               : gli::Primitive::Triangles;
    recorderOf(polygonData).begin(primitive);
}

void vertexCallback(void* data, void* polygonData)
{
    recorderOf(polygonData).vertex(static_cast<const GLdouble*>(data));
}

// Registered only so that the tessellator hands out separate triangles, never
// strips or fans.
void edgeFlagCallback(GLboolean) {}

void endCallback(void* polygonData)
{
    recorderOf(polygonData).end();
}

// Only the position is interpolated for a vertex made where edges cross.
void combineCallback(GLdouble coords[3], void* /*vertexData*/[4], GLfloat /*weight*/[4], void** outData,
                     void* polygonData)
{
    // The new vertex is stored like the others, so GLU can read it through the returned pointer
    // after the callback returns; its colour comes from the recorder's current colour.
    auto* self = static_cast<PolygonTessellator*>(polygonData);
    *outData = self->keepVertex(coords[0], coords[1], coords[2]);
}

void errorCallback(GLenum code)
{
    std::fprintf(stderr, "GL error: %s\n", reinterpret_cast<const char*>(gluErrorString(code)));
}

} // namespace

PolygonTessellator::PolygonTessellator(gli::Recorder& recorder) : recorder_(recorder), tess_(gluNewTess())
{
    if (!tess_)
        return;
    gluTessCallback(tess_, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(beginCallback));
    gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(vertexCallback));
    gluTessCallback(tess_, GLU_TESS_EDGE_FLAG, reinterpret_cast<TessCallback>(edgeFlagCallback));
    gluTessCallback(tess_, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(endCallback));
    gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(combineCallback));
    gluTessCallback(tess_, GLU_TESS_ERROR, reinterpret_cast<TessCallback>(errorCallback));
    // The odd rule fills regions inside an odd number of contours, so a contour inside another
    // makes a hole; boundary-only off asks for triangles rather than outlines.
    gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessProperty(tess_, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
}

PolygonTessellator::~PolygonTessellator()
{
    if (tess_)
        gluDeleteTess(tess_);
    vertices_.clear();
}

void PolygonTessellator::beginPolygon(double nx, double ny, double nz)
{
    if (!tess_)
        return;
    // The normal gives the plane GLU projects the contours onto, instead of letting it work one
    // out.
    gluTessNormal(tess_, nx, ny, nz);
    gluTessBeginPolygon(tess_, this);
    gluTessBeginContour(tess_);
}

void PolygonTessellator::addVertex(double x, double y, double z)
{
    if (!tess_)
        return;
    double* v = keepVertex(x, y, z);
    // GLU reads the coordinates through this pointer until the polygon ends, so they are copied
    // into vertices_ rather than taken from the caller.
    gluTessVertex(tess_, v, v);
}

void PolygonTessellator::nextContour()
{
    if (!tess_)
        return;
    // Closing one contour and opening the next lets the vertices that follow form a hole or a
    // separate outline.
    gluTessEndContour(tess_);
    gluTessBeginContour(tess_);
}

void PolygonTessellator::endPolygon()
{
    if (!tess_)
        return;
    gluTessEndContour(tess_);
    gluTessEndPolygon(tess_);
}

double* PolygonTessellator::keepVertex(double x, double y, double z)
{
    vertices_.push_back({x, y, z});
    return vertices_.back().data();
}
