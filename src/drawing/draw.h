#pragma once

#include <ostream>
#include <string>

#include "base/layout_stream.h"
#include "drawing/primitive_list.h"
#include "drawing/xobj.h"

// A DRAW record: free lines, benchwork, arcs, polygons, circles and texts,
// placed 0.01 inch below the plane of its origin. Its properties are those of
// its newest primitive.
class Draw : public CXObj {
public:
    Draw(const std::string& line, LayoutTables& tables, LayoutStream& in);

    void describe(bool centimetres, DescribeHost& host) override;
    Point3 centre() override;
    void record(gli::Recorder& recorder, const RecordSettings& settings) override;
    void buildGeometry() override;
    std::ostream& writeVrml(std::ostream& out) override;
    void writeMesh(MeshSink& sink) override;
    void growExtent(Extent& box) const override
    {
        primitives.growExtent(box, originX, originY, angle, -0.01);
    }

    int sequence = 0;
    double originX = 0.0;
    double originY = 0.0;
    double angle = 0.0;
    PrimitiveList primitives;

private:
};
