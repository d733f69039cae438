#pragma once

#include "mesh/placement.h"
#include "track/track_obj.h"

class TurnOutItem;

// A turnout, crossing or sectional track piece (a TURNOUT record): straight
// and curved segments in its own coordinates, placed by an origin and a
// clockwise rotation, with its ends in layout coordinates. Two ends make it
// sectional track.
class Turnout : public CTrackObj {
public:
    Turnout(const std::string& line, LayoutTables& tables, LayoutStream& in);
    ~Turnout() override;

    void describe(bool centimetres, DescribeHost& host) override;
    Point3 centre() override { return centrePoint; }
    bool choosesDetailLevel() const override { return true; }
    void record(gli::Recorder& recorder, const RecordSettings& settings) override;
    double lengthBetween(int endA, int endB) override;
    void takeLayerColour() override;
    void initDraw(OutlineVertices& vertices) override;
    std::ostream& writeVrml(std::ostream& out, OutlineVertices& vertices) override;
    void writeMesh(MeshSink& sink, OutlineVertices& vertices) override;
    void readBodyLine(std::string_view line) override;
    void growExtent(Extent& box) const override
    {
        growSegmentsExtent(box, segments, placement(), *tables, scale, visible == 0);
    }

    bool isSectional() const { return ends.size() == 2; }
    // Rotation clockwise by `rotation` degrees, then translation to the
    // origin, in single-precision entries as the graphics stack holds them.
    Placement placement() const;

    double originX = 0.0;
    double originY = 0.0;
    double rotation = 0.0;
    TurnOutItem* segments = nullptr;

private:
    void uniteSegmentOutlines(OutlineVertices& vertices);
};

// The inverse of a placement made of a rotation about the vertical axis and
// a translation.
Placement invertPlacement(const Placement& p);

// True when a TURNOUT record line has the older header of version 7 files:
// x, y and rotation in fields 8 to 10 and the title in field 11. Decided by
// where the quoted title stands, and without one by the file's VERSION.
bool olderHeader(const std::string& line, int fileVersion);
