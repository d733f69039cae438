#pragma once

#include <QImage>

#include "view/gl_version.h"

// An OpenGL 3.3 core context that needs no display server: EGL on
// Mesa's surfaceless platform with the desktop OpenGL API, drawing into a
// framebuffer object of its own. Used for pictures where no window system
// can give a context (no X server, a CI machine).
class SurfacelessContext {
public:
    SurfacelessContext();
    ~SurfacelessContext();
    SurfacelessContext(const SurfacelessContext&) = delete;
    SurfacelessContext& operator=(const SurfacelessContext&) = delete;

    // False when EGL, the surfaceless platform or a 3.3 core context is not
    // to be had.
    bool ok() const { return context != nullptr && framebufferCalls; }
    bool makeCurrent();
    // Makes the drawing target w x h pixels (colour without alpha, depth and
    // stencil) and binds it.
    bool bindTarget(int w, int h);
    // The target's pixels, top row first, without alpha.
    QImage image();
    // The version an older context gave when no 3.3 core context could be
    // made (0.0 when none could be made at all).
    GlVersion versionFound() const { return found; }

private:
    void releaseTarget();
    bool loadFramebufferCalls();
    void learnVersion(void* config);

    void* display = nullptr;
    void* context = nullptr;
    bool framebufferCalls = false;
    unsigned framebuffer = 0;
    unsigned colourBuffer = 0;
    unsigned depthBuffer = 0;
    int width = 0;
    int height = 0;
    GlVersion found;
};
