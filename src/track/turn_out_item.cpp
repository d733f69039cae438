/*
 * Fits a piece's end heights to its owner's ends, derives its grade, records a grade label, keeps
 * the singly linked list of pieces, and grows a box by a piece. fitHeights ends with updateGrade,
 * so grade and middle height always follow the fitted ends.
 */
#include "track/turn_out_item.h"

#include <cmath>
#include <cstdio>

#include "mesh/gl_3d_text.h"
#include "mesh/recorder.h"

void TurnOutItem::fitHeights(const std::vector<Point3>& points)
{
    // The nearest point in plan gives the height; of equally near points the
    // lower one wins.
    auto nearestHeight = [&points](const Point3& p, double current) {
        // found lets the first point win unconditionally. For example, with points (0,0,1) and
        // (2,0,3) and start at (1,0), both are 1 away, and height 1 wins in either order.
        bool found = false;
        double best = 0.0;
        double height = current;
        for (const Point3& q : points) {
            const double d = std::hypot(q.x - p.x, q.y - p.y);
            if (!found || d < best || (d == best && q.z < height)) {
                found = true;
                best = d;
                height = q.z;
            }
        }
        return height;
    };
    start.z = nearestHeight(start, start.z);
    end.z = nearestHeight(end, end.z);
    updateGrade();
}

void TurnOutItem::updateGrade()
{
    middle.z = (start.z + end.z) / 2.0;
    // For example, ends at heights 0 and 2 over length 100 give 2 percent. A zero length gives
    // infinity, or NaN when the heights are equal.
    grade = std::fabs((end.z - start.z) / length) * 100.0;
}

std::string gradeLabelText(double grade)
{
    // NaN is not finite either, so it also prints "infinity".
    if (!std::isfinite(grade))
        return "infinity";
    char text[64];
    // Two decimals, for example 2.0 becomes "2.00%".
    std::snprintf(text, sizeof text, "%.2f%%", grade);
    return text;
}

void TurnOutItem::drawGradeLabel(gli::Recorder& recorder, const CGL3DText* text, double lift) const
{
    // The negated test also rejects NaN grades, so those draw no label.
    if (!(grade > 0.05) || !text)
        return;
    recorder.beginGradeLabel();
    recorder.pushMatrix();
    // The text sits at the middle, raised by lift and turned 90 degrees about the vertical axis.
    recorder.translate(middle.x, middle.y, middle.z + lift);
    recorder.rotate(90.0, 0.0, 0.0, 1.0);
    recorder.color(0.0, 0.0, 1.0);
    text->drawText(recorder, 0.5, gradeLabelText(grade));
    recorder.popMatrix();
    recorder.endGradeLabel();
}

// Pushing at the head is constant time but leaves the list in reverse reading order.
void pushSegment(TurnOutItem*& head, TurnOutItem* segment)
{
    segment->next = head;
    head = segment;
}

void destroySegments(TurnOutItem*& head)
{
    // Unlinking one piece at a time avoids recursion depth that grows with the length of the list.
    while (head) {
        TurnOutItem* segment = head;
        head = segment->next;
        delete segment;
    }
}

// Only start, middle and end are sampled: each adds a disc of radius margin and a point raised by
// rise.
void TurnOutItem::growExtent(Extent& box, const Placement& placement, double margin, double rise) const
{
    for (const Point3& local : {start, middle, end}) {
        const Point3 p = placement.placePoint(local);
        box.addDisc(p, margin);
        box.add(Point3{p.x, p.y, p.z + rise});
    }
}
