#pragma once

#include <ostream>
#include <string>

#include "base/describe.h"
#include "base/layout_stream.h"
#include "track/track_obj.h"

class OutlineMerger;
class TurnOutItem;
struct LayoutTables;

// Track laid as a Cornu spiral, carried by the layout file as a chain of
// straight and curved pieces. The height difference between the first two
// ends is spread along the chain by length; the pieces' outlines are merged
// into one.
class Cornu : public CTrackObj {
public:
    // Reads a CORNU record: the common header, then the "S"/"C" piece lines
    // and the end lines of the body.
    Cornu(const std::string& line, LayoutTables& tables, LayoutStream& in);
    ~Cornu() override;

    void describe(bool centimetres, DescribeHost& host) override;
    // The midpoint of the first two ends (stored in centrePoint).
    Point3 centre() override;
    void record(gli::Recorder& recorder, const RecordSettings& settings) override;
    // The sum of the pieces' lengths, at least 0.001; the ends do not matter.
    double lengthBetween(int endA, int endB) override;
    void takeLayerColour() override;
    void initDraw(OutlineVertices& vertices) override;
    std::ostream& writeVrml(std::ostream& out, OutlineVertices& vertices) override;
    void writeMesh(MeshSink& sink, OutlineVertices& vertices) override;
    void readBodyLine(std::string_view line) override;
    void growExtent(Extent& box) const override
    {
        growSegmentsExtent(box, segments, identityPlacement(), *tables, scale, visible == 0);
    }

    // Fills the rows of the properties dialog in the dialog's unit.
    void fillRows(CDescribe& dialog) const;
    // Gives every piece end a height so that the chain climbs evenly by
    // length from the first end to the second.
    void assignElevations();
    int pieceCount() const;

    // Owned pieces, newest first (the piece read last at the head).
    TurnOutItem* segments = nullptr;

protected:
    // For a derived record: its starting length and its keyword for messages.
    Cornu(const std::string& line, LayoutTables& tables, LayoutStream& in, double startLength,
          const char* keyword);
    // The kind text of the dialog title, starting with a blank.
    virtual std::string kindText() const { return " Cornu"; }

private:
    void addPiece(TurnOutItem* piece);
    void mergeOutlines(OutlineMerger& merger);
};
