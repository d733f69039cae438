/*
 * Finds the item under a window point by running the batches' picking pass with the current camera
 * and settings.
 */
#include "view/scene_renderer.h"

#include "view/matrix4.h"

CXBase* SceneRenderer::pickItem(int x, int y)
{
    if (!doc)
        return nullptr;
    const FloatMatrix modelView = camera.modelView();
    // The eye in layout coordinates is eye space's origin carried back through the inverted
    // model-view.
    const Vector4 e = transformPoint(invertMatrix(matrixFromGL(modelView.m.data())), {0, 0, 0, 1});
    batches.setTransform(projection, modelView, viewWidth, viewHeight);
    // Window y grows downwards and GL's grows upwards, hence viewHeight - y.
    return batches.pick(*doc, {drawFlags(), drawTunnels != 0, drawGrades != 0, useCentimetres, rideClearance},
                        labelText(), {e[0], e[1], e[2]}, x, viewHeight - y);
}
