#pragma once

#include <ostream>
#include <string>

#include "base/layout_stream.h"
#include "drawing/primitive_list.h"
#include "drawing/xobj.h"

// A STRUCTURE record: a placed set of drawing primitives with a title drawn
// one inch above its origin.
class Structure : public CXObj {
public:
    Structure(const std::string& line, LayoutTables& tables, LayoutStream& in);

    void describe(bool centimetres, DescribeHost& host) override;
    Point3 centre() override;
    void record(gli::Recorder& recorder, const RecordSettings& settings) override;
    void buildGeometry() override;
    std::ostream& writeVrml(std::ostream& out) override;
    void writeMesh(MeshSink& sink) override;
    // The primitives and the title, which stands an inch above the origin.
    void growExtent(Extent& box) const override
    {
        primitives.growExtent(box, originX, originY, angle, 0.0);
        if (!name.empty())
            box.add(Point3{originX, originY, 1.0});
    }

    int sequence = 0;
    double originX = 0.0;
    double originY = 0.0;
    double angle = 0.0;
    PrimitiveList primitives;
    int primitiveCount = 0;

protected:
    // Takes the next running number; the caller reads header and body.
    explicit Structure(LayoutTables& tables);
};
