/*
 * Creates a context with no version asked for, makes it current on a matching offscreen surface,
 * reads its version and drops it; 0.0 when any step fails.
 */
#include "view/context_probe.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

GlVersion versionOfDefaultContext()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const GlVersion found = currentGlVersion();
    context.doneCurrent();
    return found;
}
