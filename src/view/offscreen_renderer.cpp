#include "view/offscreen_renderer.h"

#include <GL/gl.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include "doc/document.h"
#include "view/context_probe.h"
#include "view/surfaceless_context.h"
#include "view/view.h"

OffscreenRenderer::OffscreenRenderer()
{
    scene.startGlyphs();
    // Surfaceless EGL first: it needs no display server and starts fastest.
    usable = createSurfaceless() || createOnWindowSystem();
    // The glyphs were made beside the context: without them no text draws.
    usable = usable && scene.labelText().built;
}

bool OffscreenRenderer::createOnWindowSystem()
{
    const QSurfaceFormat format = CRavloViewerView::viewFormat();
    context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    if (!context->create()) {
        noteVersion(versionOfDefaultContext());
        return false;
    }
    surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(context->format());
    surface->create();
    if (!surface->isValid() || !context->makeCurrent(surface.get()))
        return false;
    if (!QOpenGLFramebufferObject::hasOpenGLFramebufferObjects())
        return false;
    bindTarget(64, 64);
    return target && target->isValid() && scene.initializeGL();
}

bool OffscreenRenderer::createSurfaceless()
{
    surfaceless = std::make_unique<SurfacelessContext>();
    if (surfaceless->ok() && surfaceless->bindTarget(64, 64) && scene.initializeGL())
        return true;
    noteVersion(surfaceless->versionFound());
    surfaceless.reset();
    return false;
}

// A context older than 3.3 was all there was: say so, unless a context
// already said why it could not draw.
void OffscreenRenderer::noteVersion(GlVersion found)
{
    if (scene.contextProblem.empty() && (found.major != 0 || found.minor != 0))
        scene.contextProblem = glVersionProblem(found);
}

OffscreenRenderer::~OffscreenRenderer()
{
    // The surfaceless context releases its own target.
    if (surfaceless)
        return;
    if (context && surface && surface->isValid()) {
        context->makeCurrent(surface.get());
        target.reset();
        context->doneCurrent();
    }
}

void OffscreenRenderer::makeCurrent()
{
    if (surfaceless)
        surfaceless->makeCurrent();
    else if (context && surface)
        context->makeCurrent(surface.get());
}

void OffscreenRenderer::bindTarget(int w, int h)
{
    if (surfaceless) {
        surfaceless->bindTarget(w, h);
        return;
    }
    if (!target || target->width() != w || target->height() != h) {
        target.reset();
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        // No alpha, like the window: blended colours are then read back as
        // they are, not divided by a destination alpha.
        f.setInternalTextureFormat(GL_RGB8);
        target = std::make_unique<QOpenGLFramebufferObject>(w, h, f);
    }
    target->bind();
}

bool OffscreenRenderer::openLayout(CRavloViewerDoc& doc, const std::string& path, int w, int h)
{
    if (!doc.onOpenDocument(path))
        return false;
    showLayout(doc, w, h);
    return true;
}

void OffscreenRenderer::showLayout(CRavloViewerDoc& doc, int w, int h)
{
    makeCurrent();
    scene.doc = &doc;
    bindTarget(w, h);
    scene.resize(w, h);
    scene.initialUpdate();
}

void OffscreenRenderer::paintFrame(int w, int h)
{
    makeCurrent();
    bindTarget(w, h);
    scene.resize(w, h);
    scene.paint();
    glFinish();
}

QImage OffscreenRenderer::image()
{
    makeCurrent();
    glFinish();
    if (surfaceless)
        return surfaceless->image();
    return target->toImage().convertToFormat(QImage::Format_RGB32);
}

QImage OffscreenRenderer::render(int w, int h)
{
    paintFrame(w, h);
    return image();
}
