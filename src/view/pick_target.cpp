// Draws the picking pass into a tiny offscreen framebuffer of unsigned-integer colour with depth,
// then reads back the pick number drawn nearest the eye. begin makes the framebuffer on first use,
// saves the caller's draw and read framebuffers and viewport, then binds and clears the target.
// finish reads the pixels, rebinds what begin saved and chooses the number. The two calls must
// pair, because finish restores only what the last successful begin saved. Once the framebuffer
// has proved incomplete, every later begin returns false.
#define GL_GLEXT_PROTOTYPES 1
#include "view/pick_target.h"

#include <GL/gl.h>
#include <GL/glext.h>

bool PickTarget::begin()
{
    // A context that could not complete the framebuffer is not tried again.
    if (failed)
        return false;
    // Draw and read bindings are saved apart because they may differ; finish, or the failure path
    // below, binds them back.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &numbers);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, numbers);
        // GL_R32UI keeps the full 32-bit pick number in each pixel with no rounding.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_R32UI, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, numbers);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            failed = true;
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, kSize, kSize);
    const GLuint none[4] = {0, 0, 0, 0};
    // An integer colour buffer is cleared with glClearBufferuiv; 0 means no item, which finish
    // skips.
    glClearBufferuiv(GL_COLOR, 0, none);
    const GLfloat far = 1.0f;
    glClearBufferfv(GL_DEPTH, 0, &far);
    return true;
}

std::uint32_t PickTarget::finish()
{
    // kSize * kSize pixels, four for a side of 2, so the arrays sit on the stack.
    GLuint picked[kSize * kSize] = {};
    GLfloat depths[kSize * kSize] = {};
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, kSize, kSize, GL_RED_INTEGER, GL_UNSIGNED_INT, picked);
    glReadPixels(0, 0, kSize, kSize, GL_DEPTH_COMPONENT, GL_FLOAT, depths);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    std::uint32_t best = 0;
    // 2.0 lies beyond any stored depth, which runs from 0 to 1, so the first non-zero pixel always
    // wins. Example: numbers {0,7,3,0} with depths {1,0.4,0.3,1} give 3. On equal depths the
    // strict comparison keeps the earlier pixel.
    float nearest = 2.0f;
    for (int i = 0; i < kSize * kSize; ++i)
        if (picked[i] != 0 && depths[i] < nearest) {
            nearest = depths[i];
            best = picked[i];
        }
    return best;
}
