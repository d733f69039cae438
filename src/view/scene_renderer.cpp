#include "view/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "base/layer_visibility.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"
#include "track/track_obj.h"
#include "view/axes.h"
#include "view/gl_version.h"
#include "view/end_marker.h"
#include "view/immediate_draw.h"
#include "view/matrix4.h"
#include "view/problem_marker.h"
#include "view/scene_extent.h"
#include "view/stream_geometry.h"
#include "view/track_colours.h"

bool SceneRenderer::initializeGL()
{
    while (glGetError() != GL_NO_ERROR) {
    }
    contextProblem = glVersionProblem(currentGlVersion());
    if (!contextProblem.empty())
        return false;
    // The system font's bitmaps at list 1000 come first, before any list
    // names are handed out, so that no later list can take their names.
    buildSystemFontBitmaps(1000);
    glListBase(1000);

    glEnable(GL_LINE_SMOOTH);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_NORMALIZE);
    glClearColor(1, 1, 1, 1);
    glClearDepth(1);
    glShadeModel(GL_SMOOTH);

    createFont(labelText, 12);
    createFont(axisText, 12);
    const bool ok = glGetError() == GL_NO_ERROR && labelText.built && axisText.listBase != 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    return ok;
}

void SceneRenderer::resize(int w, int h)
{
    aspect = h == 0 ? static_cast<double>(w) : static_cast<double>(w) / h;
    setProjection(w, h);
}

void SceneRenderer::setProjection(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(35.0, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

void SceneRenderer::loadCamera()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixf(camera.placement.m.data());
    glMultMatrixf(camera.rotation.m.data());
}

void SceneRenderer::paint()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    loadCamera();
    followScene(eyePosition());
    if (rideClearance > 0)
        drawSky(eyePosition());
    float mv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    camera.lastModelView = matrixFromGL(mv);
    drawAxes(axisText);
    drawScene();
    if (!trackColours.empty()) {
        StreamState over;
        over.pullForward = true;
        batches.drawStream(colouredChordGeometry(trackColours), over);
    }
    if (doc && doc->showBasePlane)
        drawBasePlane();
    if (markedPlace) {
        StreamState onTop;
        onTop.depthTest = false;
        batches.drawStream(problemMarkerGeometry(*markedPlace), onTop);
    }
    glGetError();
}

Point3 SceneRenderer::eyePosition() const
{
    float mv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    const Vector4 e = transformPoint(invertMatrix(matrixFromGL(mv)), {0, 0, 0, 1});
    return {e[0], e[1], e[2]};
}

bool SceneRenderer::layerVisible(int layer) const
{
    return layerShown(doc->tables, layer);
}

void SceneRenderer::drawScene()
{
    if (!doc)
        return;
    const Point3 eye = eyePosition();
    const int flags = drawFlags();
    if (itemDrawing != ItemDrawing::Direct) {
        batches.draw(*doc, {flags, drawTunnels != 0, drawGrades != 0, useCentimetres, rideClearance},
                     labelText, eye);
        return;
    }
    // Drawn straight from a recording, item by item; labels are drawn with
    // their items.
    const gli::DetailView view{eye, currentPixelsPerUnitAtOne()};
    gli::Geometry geometry;
    const auto drawItem = [&](auto* item, const RecordSettings& settings) {
        geometry.clear();
        gli::Recorder recorder(geometry);
        recorder.gradeLabels = &geometry;
        recorder.view = &view;
        item->record(recorder, settings);
        batches.drawStream(geometry, StreamState{});
    };
    const RecordSettings trackSettings{flags, eye, &labelText, &doc->outlineVertices};
    for (CTrackObj* t = doc->trackItems; t; t = t->nextTrack()) {
        if (!layerVisible(t->layer))
            continue;
        drawItem(t, trackSettings);
    }
    const RecordSettings otherSettings{drawTunnels != 0 ? DrawTunnels : 0, eye, &labelText};
    if (doc->drawStructures)
        for (CXObj* o = doc->otherItems; o; o = o->nextOther()) {
            if (!layerVisible(o->layer))
                continue;
            drawItem(o, otherSettings);
        }
    drawEndMarkers(eye);
}

void SceneRenderer::drawEndMarkers(const Point3& eye)
{
    gli::Geometry geometry;
    gli::Recorder recorder(geometry);
    recorder.gradeLabels = &geometry;
    const gli::DetailView view{eye, currentPixelsPerUnitAtOne()};
    recorder.view = &view;
    recorder.color(1, 0, 0);
    for (const EndPoint& r : doc->tables.endPoints) {
        const bool near = rideClearance > 0 && std::hypot(r.position.x - eye.x, r.position.y - eye.y,
                                                          r.position.z - eye.z) < rideClearance;
        if (!near && endMarkerShown(doc->tables, r))
            drawEndMarker(recorder, r, drawGrades != 0, labelText, eye, useCentimetres);
    }
    batches.drawStream(geometry, StreamState{});
}

// A dome around the eye, pale at the horizon and bluer towards the top,
// drawn first and behind everything else.
void SceneRenderer::drawSky(const Point3& eye)
{
    constexpr int rings = 12, sectors = 24;
    static constexpr double horizon[3] = {0.92, 0.95, 0.98}, zenith[3] = {0.50, 0.70, 0.92};
    const double radius = std::sqrt(nearPlane * farPlane);
    auto vertex = [&eye, radius](double elevation, double azimuth) {
        const double up = std::max(0.0, std::sin(elevation));
        const Rgba colour{static_cast<float>(horizon[0] + (zenith[0] - horizon[0]) * up),
                          static_cast<float>(horizon[1] + (zenith[1] - horizon[1]) * up),
                          static_cast<float>(horizon[2] + (zenith[2] - horizon[2]) * up)};
        return coloured({eye.x + radius * std::cos(elevation) * std::cos(azimuth),
                         eye.y + radius * std::cos(elevation) * std::sin(azimuth),
                         eye.z + radius * std::sin(elevation)},
                        colour);
    };
    gli::Geometry sky;
    std::vector<gli::Vertex> strip;
    for (int r = 0; r < rings; ++r) {
        const double e0 = M_PI * (static_cast<double>(r) / rings - 0.5);
        const double e1 = M_PI * (static_cast<double>(r + 1) / rings - 0.5);
        strip.clear();
        for (int s = 0; s <= sectors; ++s) {
            const double a = 2 * M_PI * s / sectors;
            strip.push_back(vertex(e1, a));
            strip.push_back(vertex(e0, a));
        }
        addStrip(sky, strip);
    }
    StreamState state;
    state.depthTest = false;
    state.depthWrite = false;
    batches.drawStream(sky, state);
}

void SceneRenderer::drawAxes(const CGLText& text)
{
    batches.drawStream(axesGeometry(), StreamState{});
    const bool lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    static const char* const letters[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const double d[3] = {i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0};
        glColor3d(d[0], d[1], d[2]);
        glRasterPos3d(1.07 * d[0], 1.07 * d[1], 1.07 * d[2]);
        text.drawText(letters[i]);
    }
    if (lighting)
        glEnable(GL_LIGHTING);
}

void SceneRenderer::drawBasePlane()
{
    const auto& b = doc->tables.bounds;
    const unsigned c = doc->basePlaneColor;
    const double z = doc->basePlaneLevel;
    const Rgba colour{static_cast<float>((c & 0xFF) / 256.0), static_cast<float>((c & 0xFF00) / 65536.0),
                      static_cast<float>(((c >> 16) & 0xFF) / 256.0),
                      static_cast<float>(doc->basePlaneOpacity / 100.0)};
    gli::Geometry plane;
    addQuad(plane, {b[0], b[1], z}, {b[0], b[4], z}, {b[3], b[4], z}, {b[3], b[1], z}, colour);
    StreamState state;
    state.blend = true;
    batches.drawStream(plane, state);
}

void SceneRenderer::copyViewOf(const SceneRenderer& other)
{
    doc = other.doc;
    camera.placement = other.camera.placement;
    camera.rotation = other.camera.rotation;
    aspect = other.aspect;
    nearPlane = other.nearPlane;
    farPlane = other.farPlane;
    drawTunnels = other.drawTunnels;
    drawGrades = other.drawGrades;
    colourByLayer = other.colourByLayer;
    useCentimetres = other.useCentimetres;
    markedPlace = other.markedPlace;
    trackColours = other.trackColours;
}

std::array<double, 6> SceneRenderer::fitBounds()
{
    return doc ? drawnBounds(*doc, doc->drawStructures) : std::array<double, 6>{};
}

void SceneRenderer::fit()
{
    sceneBox = doc ? drawnBounds(*doc, true) : std::array<double, 6>{};
    sceneBoxOf = doc;
    camera.fit(fitBounds(), aspect);
}

void SceneRenderer::followScene(const Point3& eye)
{
    if (sceneBoxOf != doc) {
        sceneBox = doc ? drawnBounds(*doc, true) : std::array<double, 6>{};
        sceneBoxOf = doc;
    }
    const DepthRange range = depthRangeFor(sceneBox, eye);
    nearPlane = range.nearPlane;
    farPlane = range.farPlane;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(35.0, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

void SceneRenderer::initialUpdate()
{
    batches.invalidate();
    // A layout of structures and drawings alone (benchwork, a room) would
    // show nothing with them switched off.
    if (doc && !doc->trackItems && doc->otherItems)
        doc->drawStructures = true;
    fit();
    if (doc)
        doc->basePlaneLevel = doc->tables.bounds[2] - 0.2;
}
