#pragma once

// Recorded geometry drawn alone with the scene's shaders, in a transform of
// the test's choosing.
#include <GL/gl.h>

#include <QImage>
#include <cmath>

#include "base/point3.h"
#include "mesh/immediate.h"
#include "view/camera.h"
#include "view/offscreen_renderer.h"
#include "view/projection.h"

// The model-view of an eye at `eye` looking at `centre`, `up` pointing up on
// the screen.
inline FloatMatrix lookAt(const Point3& eye, const Point3& centre, const Point3& up)
{
    const auto unit = [](Point3 v) {
        const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return Point3{v.x / l, v.y / l, v.z / l};
    };
    const auto cross = [](const Point3& a, const Point3& b) {
        return Point3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Point3 f = unit({centre.x - eye.x, centre.y - eye.y, centre.z - eye.z});
    const Point3 s = unit(cross(f, up));
    const Point3 u = cross(s, f);
    const double rows[3][3] = {{s.x, s.y, s.z}, {u.x, u.y, u.z}, {-f.x, -f.y, -f.z}};
    FloatMatrix m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m.m[static_cast<std::size_t>(4 * c + r)] = static_cast<float>(rows[r][c]);
        m.m[static_cast<std::size_t>(12 + r)] =
            static_cast<float>(-(rows[r][0] * eye.x + rows[r][1] * eye.y + rows[r][2] * eye.z));
    }
    return m;
}

// Makes the renderer's picture w x h pixels and clears it to white.
inline void clearPicture(OffscreenRenderer& r, int w, int h)
{
    r.paintFrame(w, h);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws the geometry over the renderer's picture in the transform given.
inline void drawGeometry(OffscreenRenderer& r, const gli::Geometry& geometry, const FloatMatrix& projection,
                         const FloatMatrix& modelView = FloatMatrix())
{
    r.scene.drawStream(geometry, projection, modelView);
}
