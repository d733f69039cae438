/*
 * Declares the filled-circle drawing primitive. It keeps only a plan centre and a radius, and
 * supplies its own recording, properties dialog, VRML output and mesh output.
 */
#pragma once

#include <string>

#include "drawing/draw_item.h"

// A filled disc ("G") lying flat at the container's height.
class Circle3 : public DrawItem {
public:
    explicit Circle3(const std::string& line);

    void record(gli::Recorder& recorder, const RecordSettings& settings) override;
    void describe(int number, Point3 offset, const std::string& layerName, bool centimetres,
                  DescribeHost& host) override;
    void writeVrml(std::ostream& out, double height, bool defined) override;
    void writeMesh(MeshSink& sink, double height) override;
    Point3 centre() override { return {middle.x, middle.y, 0.0}; }
    // The extent is the disc's bounding square: its corners lie at the centre minus the radius and
    // the centre plus the radius on both axes.
    std::vector<Point3> extentPoints() const override
    {
        return {{middle.x - radius, middle.y - radius, 0.0}, {middle.x + radius, middle.y + radius, 0.0}};
    }

    PlanPoint middle;
    double radius = 0.0;
};
