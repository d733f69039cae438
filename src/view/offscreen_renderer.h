#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "view/gl_version.h"
#include "view/scene_renderer.h"

class CRavloViewerDoc;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class SurfacelessContext;

// The view's scene on an off-screen context, drawn into a framebuffer object
// of any size: used to render a layout to a picture, by the tests and by the
// benchmarks. Needs a QGuiApplication. It draws on a surfaceless EGL context,
// which needs no display server, or where there is none on a context of the
// window system.
class OffscreenRenderer {
public:
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when no usable 3.3 core context could be made.
    bool ok() const { return usable; }
    // Why no usable context could be made, when its version was the cause.
    const std::string& problem() const { return scene.contextProblem; }
    // True when drawing without the window system (surfaceless EGL).
    bool withoutDisplay() const { return surfaceless != nullptr; }
    void makeCurrent();

    // Opens the layout and shows it, as showLayout does.
    bool openLayout(CRavloViewerDoc& doc, const std::string& path, int w, int h);
    // Shows an opened layout: runs the view's initial update for a w x h picture.
    void showLayout(CRavloViewerDoc& doc, int w, int h);
    // Draws one frame at w x h and returns it without alpha.
    QImage render(int w, int h);
    // Draws one frame and leaves it in the framebuffer (for timing and picking).
    void paintFrame(int w, int h);
    // Draws an empty frame of w x h pixels: the shaders are made and
    // compiled for the frame's state before there is anything to draw.
    void warmUp(int w, int h) { paintFrame(w, h); }
    // The picture now in the framebuffer, without alpha (after paintFrame and
    // any drawing of one's own).
    QImage image();

    SceneRenderer scene;

private:
    bool createOnWindowSystem();
    bool createSurfaceless();
    void bindTarget(int w, int h);
    void noteVersion(GlVersion found);

    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    std::unique_ptr<SurfacelessContext> surfaceless;
    bool usable = false;
};
