#pragma once

#include <vector>

#include "base/point3.h"
#include "view/shape_batch.h"

// The blue circles at the joints, one shape per form of detail held once
// and drawn at every joint the frame shows in the form its size on the
// screen chose (instanced). The dot, the form of circles under half a pixel,
// is left to the scene's buffers: the software renderer spends about a
// microsecond on every instance, however small, and a layout seen whole
// shows a dot at every joint. Needs the context current for upload and draw.
class JointCircles {
public:
    // The forms drawn here; the rest (the dot) are drawn by the scene.
    static constexpr int kInstancedForms = 2;
    // A circle around `centre`, shown by owner `owner` (a part owner, whose
    // level is the form).
    void add(int owner, const Point3& centre);
    void upload();
    bool empty() const { return circles.empty(); }
    void release(std::vector<unsigned>& buffers, std::vector<unsigned>& arrays);

    // Draws the circles: level(owner) gives the form of a circle's owner
    // (negative: not drawn), seen(owner) whether it may be in view.
    template <typename Level, typename Seen>
    void draw(Level level, Seen seen, unsigned triangles, unsigned lines);

private:
    struct Circle {
        int owner;
        ShapeInstance instance;
    };
    std::vector<Circle> circles;
    std::vector<int> shapeOfForm;
    ShapeBatch shapes;
};

template <typename Level, typename Seen>
void JointCircles::draw(Level level, Seen seen, unsigned triangles, unsigned lines)
{
    if (!shapes.uploaded())
        return;
    shapes.clearInstances();
    for (const Circle& c : circles) {
        const int form = level(c.owner);
        if (form >= 0 && form < kInstancedForms && seen(c.owner))
            shapes.addInstance(shapeOfForm[static_cast<std::size_t>(form)], c.instance);
    }
    shapes.draw(triangles, lines, true);
}
