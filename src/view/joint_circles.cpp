/*
 * Keeps one translation instance per joint circle and uploads one shape for each instanced form.
 * release hands the buffers and arrays to the caller's lists.
 */
#include "view/joint_circles.h"

#include "mesh/detail.h"
#include "view/end_marker.h"

void JointCircles::add(int owner, const Point3& centre)
{
    // A column-major matrix that only moves the shape to centre.
    const double place[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, centre.x, centre.y, centre.z, 1};
    // The colour the shapes were recorded in.
    const float blue[4] = {0, 0, 1, 1.0f / 255.0f};
    circles.push_back({owner, shapeInstance(place, blue)});
}

void JointCircles::upload()
{
    shapeOfForm.clear();
    for (int form = 0; form < kInstancedForms; ++form)
        shapeOfForm.push_back(shapes.addShape(jointCircleShape(form)));
    shapes.upload();
}

void JointCircles::release(std::vector<unsigned>& buffers, std::vector<unsigned>& arrays)
{
    shapes.release(buffers, arrays);
    circles.clear();
    shapeOfForm.clear();
}
