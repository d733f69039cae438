/*
 * Makes an OpenGL 3.3 core context through EGL's surfaceless platform and renders into a
 * framebuffer object that it owns. The constructor finds the display, initialises EGL, picks a
 * config and creates the context, stopping early on any failure and leaving ok() false. When only
 * the context fails, it records the version a default context gives. The framebuffer entry points
 * are loaded into a file-wide table once the context is current. bindTarget must succeed before
 * image(), and the destructor frees the buffers, the context and then the display.
 */
#include "view/surfaceless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "view/gl_version.h"

namespace {

// The framebuffer calls are not part of OpenGL 1.x: fetched from EGL.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
};
// One table for every instance, filled by whichever loadFramebufferCalls ran last.
FramebufferCalls gl;

template <typename T> bool load(T& call, const char* name)
{
    call = reinterpret_cast<T>(eglGetProcAddress(name));
    return call != nullptr;
}

bool hasExtension(const char* list, const char* name)
{
    if (!list)
        return false;
    const size_t n = std::strlen(name);
    // Each match is checked for whole-word bounds, so a name that is only a prefix of a longer
    // one, such as "EGL_A" inside "EGL_A_B", is not taken.
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

EGLDisplay surfacelessDisplay()
{
    // Queried with EGL_NO_DISPLAY, so this lists the client extensions, before any display exists.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        return EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

SurfacelessContext::SurfacelessContext()
{
    EGLDisplay d = surfacelessDisplay();
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr))
        return;
    // Stored only once eglInitialize accepts it, so the destructor terminates only displays that
    // were initialised.
    display = d;
    if (!hasExtension(eglQueryString(d, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
        !eglBindAPI(EGL_OPENGL_API))
        return;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Asks for at most one config; configs tells whether any matched.
    eglChooseConfig(d, configAttributes, &config, 1, &configs);
    // The view's shaders need OpenGL 3.3; the core profile is all they use.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    // configs decides, not config, because config keeps its initial value when nothing matched.
    const EGLConfig chosen = configs > 0 ? config : EGLConfig(nullptr);
    EGLContext c = eglCreateContext(d, chosen, EGL_NO_CONTEXT, contextAttributes);
    if (c == EGL_NO_CONTEXT) {
        // The same config is reused, so the version learnt comes from the same kind of config that
        // failed.
        learnVersion(chosen);
        return;
    }
    context = c;
    // The entry points are loaded only with the context current. Any failure leaves ok() false
    // while context stays set, so the destructor still destroys it.
    framebufferCalls = makeCurrent() && loadFramebufferCalls();
}

// No 3.3 core context: what a context of the driver's own choosing gives,
// for telling the user.
void SurfacelessContext::learnVersion(void* config)
{
    // With no attributes, the driver chooses the version and the profile.
    EGLContext any = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (any == EGL_NO_CONTEXT)
        return;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, any))
        found = currentGlVersion();
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, any);
}

SurfacelessContext::~SurfacelessContext()
{
    if (context) {
        // The GL deletes in releaseTarget need this context current.
        makeCurrent();
        releaseTarget();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
    if (display)
        eglTerminate(display);
}

bool SurfacelessContext::loadFramebufferCalls()
{
    // Stops at the first call it cannot find; the calls loaded before it stay in gl.
    return load(gl.genFramebuffers, "glGenFramebuffers") &&
           load(gl.deleteFramebuffers, "glDeleteFramebuffers") &&
           load(gl.bindFramebuffer, "glBindFramebuffer") && load(gl.genRenderbuffers, "glGenRenderbuffers") &&
           load(gl.deleteRenderbuffers, "glDeleteRenderbuffers") &&
           load(gl.bindRenderbuffer, "glBindRenderbuffer") &&
           load(gl.renderbufferStorage, "glRenderbufferStorage") &&
           load(gl.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           load(gl.checkFramebufferStatus, "glCheckFramebufferStatus");
}

bool SurfacelessContext::makeCurrent()
{
    return context && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

void SurfacelessContext::releaseTarget()
{
    if (!framebuffer)
        return;
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.deleteFramebuffers(1, &framebuffer);
    gl.deleteRenderbuffers(1, &colourBuffer);
    gl.deleteRenderbuffers(1, &depthBuffer);
    // Zero names let bindTarget and image() tell that no target exists.
    framebuffer = colourBuffer = depthBuffer = 0;
}

bool SurfacelessContext::bindTarget(int w, int h)
{
    if (!ok() || !makeCurrent())
        return false;
    // An existing target of the same size is only rebound. Any change of size rebuilds both
    // renderbuffers.
    if (framebuffer && w == width && h == height) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return true;
    }
    releaseTarget();
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.genRenderbuffers(1, &colourBuffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    // Colour has no alpha; image() reads it back as opaque RGBA, and the RGB32 conversion drops
    // it.
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, w, h);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    gl.genRenderbuffers(1, &depthBuffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    width = w;
    height = h;
    // Plain GL 1.x calls, so nothing needs loading here; drawing and reading both go to the colour
    // attachment.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

QImage SurfacelessContext::image()
{
    if (!framebuffer || !makeCurrent())
        return {};
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFinish();
    QImage picture(width, height, QImage::Format_RGBA8888);
    // An RGBA row is 4 × width bytes, always a multiple of 4, so rows pack exactly into the
    // QImage's scanlines; width 3 gives 12-byte rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.bits());
    // OpenGL's rows run bottom to top.
    return picture.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}
