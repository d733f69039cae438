#include "view/axis_letters.h"

#include "mesh/recorder.h"

namespace {

// Moves the letter's vertices, drawn on an em of 1 in the x-y plane, onto the
// screen-facing plane through `at`, `scale` layout units per em.
void placeFacingTheEye(gli::Geometry& letter, const Matrix4& modelView, const Point3& at, double scale)
{
    // The rows of the model-view's rotation are the eye's right, up and back
    // directions in layout coordinates.
    const double* m = modelView.m;
    const Point3 right{m[0], m[4], m[8]}, up{m[1], m[5], m[9]}, back{m[2], m[6], m[10]};
    for (gli::Vertex& v : letter.vertices) {
        const double x = v.x * scale, y = v.y * scale, z = v.z * scale;
        v.x = static_cast<float>(at.x + x * right.x + y * up.x + z * back.x);
        v.y = static_cast<float>(at.y + x * right.y + y * up.y + z * back.y);
        v.z = static_cast<float>(at.z + x * right.z + y * up.z + z * back.z);
    }
}

} // namespace

gli::Geometry axisLettersGeometry(const CGL3DText& text, const Matrix4& modelView, double pixelScale)
{
    static const char* const letters[3] = {"x", "y", "z"};
    gli::Geometry all;
    for (int i = 0; i < 3; ++i) {
        const Point3 tip{i == 0 ? 1.07 : 0.0, i == 1 ? 1.07 : 0.0, i == 2 ? 1.07 : 0.0};
        // The tip's distance in front of the eye sets the size of a pixel there.
        const double depth = -transformPoint(modelView, {tip.x, tip.y, tip.z, 1})[2];
        if (!(depth > 0) || !(pixelScale > 0))
            continue;
        gli::Geometry letter;
        gli::Recorder recorder(letter);
        recorder.color(i == 0 ? 1 : 0, i == 1 ? 1 : 0, i == 2 ? 1 : 0);
        text.drawText(recorder, 0, letters[i]);
        placeFacingTheEye(letter, modelView, tip, kAxisLetterPixels * depth / pixelScale);
        for (const gli::Run& run : letter.runs)
            for (int k = run.first; k < run.first + run.count; ++k)
                all.add(run.kind, letter.vertices[static_cast<std::size_t>(k)]);
    }
    return all;
}
