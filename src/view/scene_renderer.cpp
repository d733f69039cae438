/*
 * Drives one frame of the view through SceneBatches. beginFrame clears the buffers, stores the
 * camera's model-view, moves the near and far planes to fit the scene box around the eye, sets the
 * batches' transform, then draws the sky and the axes; drawScene draws the document; endFrame lays
 * grade colours, the base plane and a marked place on top. The eye is read back from the stored
 * model-view, so the model-view must be stored before anything uses the eye. The scene box is
 * cached per document pointer and taken again when the document changes or sceneChanged clears the
 * pointer.
 */
#include "view/scene_renderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "doc/document.h"
#include "drawing/xobj.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"
#include "track/track_obj.h"
#include "view/axes.h"
#include "view/axis_letters.h"
#include "view/gl_version.h"
#include "view/end_marker.h"
#include "view/matrix4.h"
#include "view/outline_font.h"
#include "view/problem_marker.h"
#include "view/projection.h"
#include "view/scene_extent.h"
#include "view/stream_geometry.h"
#include "view/track_colours.h"

bool SceneRenderer::initializeGL()
{
    // Pending errors are drained first, so the check at the end sees only errors raised by this
    // setup.
    while (glGetError() != GL_NO_ERROR) {
    }
    contextProblem = glVersionProblem(currentGlVersion());
    if (!contextProblem.empty())
        return false;
    // Clockwise faces count as front and front faces are culled, so counter-clockwise triangles
    // are kept, matching how scene vertices are wound.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(1, 1, 1, 1);
    glClearDepth(1);

    // When startGlyphs has launched the task, the glyphs are left to it, and success rests on the
    // task existing rather than on glyphs.built.
    if (!glyphsMade.valid())
        createFont(glyphs, 12);
    const bool ok = glGetError() == GL_NO_ERROR && (glyphsMade.valid() || glyphs.built);
    while (glGetError() != GL_NO_ERROR) {
    }
    return ok;
}

void SceneRenderer::startGlyphs()
{
    if (!glyphsMade.valid() && !glyphs.built)
        glyphsMade = std::async(std::launch::async, [this] { createFont(glyphs, 12); });
}

CGL3DText& SceneRenderer::labelText()
{
    // get() waits for the background task, rethrows anything it threw and leaves the future
    // invalid, so later calls return at once.
    if (glyphsMade.valid())
        glyphsMade.get();
    return glyphs;
}

void SceneRenderer::resize(int w, int h)
{
    // A zero height would divide by zero, so the width alone is used as the aspect.
    aspect = h == 0 ? static_cast<double>(w) : static_cast<double>(w) / h;
    setProjection(w, h);
}

void SceneRenderer::setProjection(int w, int h)
{
    glViewport(0, 0, w, h);
    viewWidth = w;
    viewHeight = h;
    projection = perspective(35.0, aspect, nearPlane, farPlane);
}

void SceneRenderer::paint()
{
    beginFrame();
    drawScene();
    endFrame();
}

void SceneRenderer::beginFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const FloatMatrix modelView = camera.modelView();
    // Stored before followScene and the sky, since eyePosition reads the eye back from
    // lastModelView.
    camera.lastModelView = matrixFromGL(modelView.m.data());
    followScene(eyePosition());
    // Comes after followScene, so the batches get the projection with this frame's planes.
    batches.setTransform(projection, modelView, viewWidth, viewHeight);
    if (rideClearance > 0)
        drawSky(eyePosition());
    drawAxes();
}

void SceneRenderer::endFrame()
{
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
    // Inverting the model-view maps the eye-space origin back into layout coordinates.
    const Vector4 e = transformPoint(invertMatrix(camera.lastModelView), {0, 0, 0, 1});
    return {e[0], e[1], e[2]};
}

void SceneRenderer::drawScene()
{
    if (!doc)
        return;
    batches.draw(*doc, {drawFlags(), drawTunnels != 0, drawGrades != 0, useCentimetres, rideClearance},
                 labelText(), eyePosition());
}

// A dome around the eye, pale at the horizon and bluer towards the top,
// drawn first and behind everything else.
void SceneRenderer::drawSky(const Point3& eye)
{
    constexpr int rings = 12, sectors = 24;
    static constexpr double horizon[3] = {0.92, 0.95, 0.98}, zenith[3] = {0.50, 0.70, 0.92};
    // The geometric mean lies between the planes: near 0.01 and far 1000 give a radius of about
    // 3.16.
    const double radius = std::sqrt(nearPlane * farPlane);
    auto vertex = [&eye, radius](double elevation, double azimuth) {
        // Below the horizon the sine is negative and is clamped to zero, so the lower half is all
        // horizon colour.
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
        // Elevation runs from -π/2 at r = 0 to π/2 after the last ring, so the rings cover the
        // whole sphere.
        const double e0 = M_PI * (static_cast<double>(r) / rings - 0.5);
        const double e1 = M_PI * (static_cast<double>(r + 1) / rings - 0.5);
        strip.clear();
        // sectors + 1 columns close the strip, since s = sectors gives the same azimuth as s = 0;
        // each column pairs the upper edge with the lower.
        for (int s = 0; s <= sectors; ++s) {
            const double a = 2 * M_PI * s / sectors;
            strip.push_back(vertex(e1, a));
            strip.push_back(vertex(e0, a));
        }
        addStrip(sky, strip);
    }
    StreamState state;
    // With depth neither tested nor written, anything drawn after covers the sky.
    state.depthTest = false;
    state.depthWrite = false;
    batches.drawStream(sky, state);
}

void SceneRenderer::drawAxes()
{
    batches.drawStream(axesGeometry(), StreamState{});
    batches.drawStream(axisLettersGeometry(labelText(), camera.lastModelView,
                                           gli::pixelsPerUnitAtOne(viewHeight, projection.m[5])),
                       StreamState{});
}

void SceneRenderer::drawStream(const gli::Geometry& geometry)
{
    batches.drawStream(geometry, StreamState{});
}

void SceneRenderer::drawStream(const gli::Geometry& geometry, const FloatMatrix& projection,
                               const FloatMatrix& modelView)
{
    batches.setTransform(projection, modelView, viewWidth, viewHeight);
    batches.drawStream(geometry, StreamState{});
}

void SceneRenderer::drawBasePlane()
{
    const auto& b = doc->tables.bounds;
    const unsigned c = doc->basePlaneColor;
    const double z = doc->basePlaneLevel;
    // Each channel is one byte of c, lowest byte red, scaled by 1/256; opacity is a percentage.
    const Rgba colour{static_cast<float>((c & 0xFF) / 256.0), static_cast<float>((c & 0xFF00) / 65536.0),
                      static_cast<float>(((c >> 16) & 0xFF) / 256.0),
                      static_cast<float>(doc->basePlaneOpacity / 100.0)};
    gli::Geometry plane;
    // The bounds' corners (b[0], b[1]) and (b[3], b[4]) span the quad at the plane's level.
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
    // The depth-range box always includes structures, unlike the box the camera fits, so
    // structures shown later still fall between the planes.
    sceneBox = doc ? drawnBounds(*doc, true) : std::array<double, 6>{};
    sceneBoxOf = doc;
    camera.fit(fitBounds(), aspect);
}

void SceneRenderer::followScene(const Point3& eye)
{
    // Compared by pointer: an in-place reload keeps the pointer, so sceneChanged resets sceneBoxOf
    // to null to force a new box.
    if (sceneBoxOf != doc) {
        sceneBox = doc ? drawnBounds(*doc, true) : std::array<double, 6>{};
        sceneBoxOf = doc;
    }
    const DepthRange range = depthRangeFor(sceneBox, eye);
    nearPlane = range.nearPlane;
    farPlane = range.farPlane;
    projection = perspective(35.0, aspect, nearPlane, farPlane);
}

void SceneRenderer::initialUpdate()
{
    batches.invalidate();
    // A layout of structures and drawings alone (benchwork, a room) would
    // show nothing with them switched off.
    if (doc && !doc->trackItems && doc->otherItems)
        doc->drawStructures = true;
    // Runs after drawStructures is settled, so fitBounds frames any structures switched on above.
    fit();
    if (doc)
        doc->basePlaneLevel = doc->tables.bounds[2] - 0.2;
}
