#include <GL/gl.h>
#include <GL/glu.h>

#include "view/scene_renderer.h"

CXBase* SceneRenderer::pickItem(int x, int y)
{
    if (!doc)
        return nullptr;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(35.0, aspect, nearPlane, farPlane);
    loadCamera();
    return batches.pick(*doc, {drawFlags(), drawTunnels != 0, drawGrades != 0, useCentimetres, rideClearance},
                        labelText, eyePosition(), x, viewport[3] - y);
}
