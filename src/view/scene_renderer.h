#pragma once

#include <array>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "base/point3.h"
#include "mesh/gl_3d_text.h"
#include "view/camera.h"
#include "view/scene_batches.h"
#include "view/track_colours.h"

class CRavloViewerDoc;
class CXBase;

// Everything the view draws with, apart from the window: the OpenGL state,
// the projection, the camera, the text renderers and the scene itself. The
// window, the off-screen renderer and the tests share it.
class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Sets the OpenGL state of the current context and makes the glyphs.
    // False when OpenGL reports an error afterwards or the context's version
    // is too old for the shaders (contextProblem then says so).
    bool initializeGL();
    // Why the last context could not draw the view, if its version was the
    // cause; empty otherwise.
    std::string contextProblem;
    // Aspect, viewport and perspective for a drawing area of w x h pixels.
    void resize(int w, int h);
    // Viewport and perspective for w x h pixels, keeping the aspect.
    void setProjection(int w, int h);
    // One frame: beginFrame, drawScene, endFrame.
    void paint();
    // Clears the picture, takes the camera and the depth range, and draws the
    // sky (while riding) and the axes.
    void beginFrame();
    // Every item on a visible layer (structures only while they are shown),
    // then the end markers and the labels.
    void drawScene();
    // What lies over the scene: grade colours, the base plane, a marked place.
    void endFrame();
    // Geometry of this frame alone, drawn in the frame's transform, or in
    // the one given (which then holds until the next frame).
    void drawStream(const gli::Geometry& geometry);
    void drawStream(const gli::Geometry& geometry, const FloatMatrix& projection,
                    const FloatMatrix& modelView);
    void drawAxes();
    void drawBasePlane();
    // The item drawn nearest the eye within a pixel of window pixel (x, y),
    // y growing downwards; null when there is none or no document. End
    // markers and the base plane are never picked.
    CXBase* pickItem(int x, int y);

    // The view's initial update: fit, then the base plane 0.2 below the bounds.
    // A layout without track shows its structures and drawings.
    // Fit frames everything drawn: track, and structures and drawings while
    // they are shown.
    void initialUpdate();
    void fit();
    // The box fit and the standard views frame: everything drawn.
    std::array<double, 6> fitBounds();
    // The document's items were replaced in place (a reload): the box that
    // sets the near and far planes and the window's buffers are taken anew at
    // the next frame.
    void sceneChanged()
    {
        sceneBoxOf = nullptr;
        batches.invalidate();
    }
    // The items' geometry changed (an edit): the window's buffers are rebuilt
    // at the next frame.
    void invalidateBatches() { batches.invalidate(); }
    // True once after a frame that built the window's buffers anew.
    bool takeRebuilt() { return batches.takeRebuilt(); }

    int drawFlags() const { return colourByLayer | drawGrades | drawTunnels; }
    // Takes the document, camera, projection and draw settings of another
    // renderer, so that this one draws the same picture.
    void copyViewOf(const SceneRenderer& other);

    CRavloViewerDoc* doc = nullptr;
    ViewCamera camera;
    double aspect = 1.0;
    double nearPlane = 0.01;
    double farPlane = 1000.0;
    int drawTunnels = 1;
    int drawGrades = 2;
    int colourByLayer = 0;
    bool useCentimetres = true;
    // Set while the eye rides in the cab: grade labels and end markers nearer
    // than this are left out, and a sky is drawn behind the layout.
    double rideClearance = 0;
    // A place marked in the view (a problem of the plan check), drawn over
    // the scene while set.
    std::optional<Point3> markedPlace;
    // Track painted over in colours of its own (its grades), when not empty.
    std::vector<ColouredChord> trackColours;
    // The glyphs of the labels and texts; waits for them while startGlyphs
    // is still making them.
    CGL3DText& labelText();
    // Starts making the glyphs on another thread, so that they are ready by
    // the first frame; initializeGL then leaves them to it.
    void startGlyphs();
    // The projection of the frame and the size of its picture in pixels.
    FloatMatrix projection;
    int viewWidth = 1, viewHeight = 1;

private:
    // Moves the near and far planes with the eye so that the whole scene
    // stays inside them and depth keeps its precision near the eye.
    void followScene(const Point3& eye);
    Point3 eyePosition() const;
    void drawSky(const Point3& eye);

    SceneBatches batches;
    CGL3DText glyphs;
    std::future<void> glyphsMade;
    // The box around everything drawn (structures included) and the
    // document it was taken from.
    std::array<double, 6> sceneBox{};
    const CRavloViewerDoc* sceneBoxOf = nullptr;
};
