#pragma once

#include <string>

#include "drawing/draw_item.h"

// A text ("Z"), drawn at its own position in its container, turned and sized
// by its font size.
class Text3 : public DrawItem {
public:
    explicit Text3(const std::string& line);

    void record(gli::Recorder& recorder, const RecordSettings& settings) override;
    void describe(int number, Point3 offset, const std::string& layerName, bool centimetres,
                  DescribeHost& host) override;
    void writeVrml(std::ostream& out, double height, bool defined) override;
    Point3 centre() override { return {position.x, position.y, 0.0}; }
    // Where the text's baseline starts in its container's coordinates, on the
    // container's plane; every output places the text there.
    Point3 origin() const { return {position.x, position.y, 0.0}; }
    // The origin and a square of one font height around it.
    std::vector<Point3> extentPoints() const override;

    PlanPoint position;
    double angle = 0.0;
    double fontSize = 0.0;
    std::string text;
};
