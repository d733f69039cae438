#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "base/extent.h"
#include "base/layout_stream.h"
#include "base/tokenizer.h"
#include "base/network_item.h"
#include "mesh/outlined_item.h"
#include "mesh/outline_vertex.h"
#include "mesh/placement.h"

class CGL3DText;
struct RecordSettings;
namespace gli {
class Recorder;
}
class MeshSink;
class TurnOutItem;

// Base of every track item: its ends, length, outline and centre, and the
// operations the document calls after loading, the view and the export use.
class CTrackObj : public NetworkItem, public OutlinedItem {
public:
    using NetworkItem::NetworkItem;

    // Records what the item draws: rails, embankment, tunnel and, while
    // asked for, grade labels (tagged for the recorder).
    virtual void record(gli::Recorder& recorder, const RecordSettings& settings) {}
    // True for items whose rails take their level of detail from the eye's
    // distance to centrePoint.
    virtual bool choosesDetailLevel() const { return false; }
    // Gives the outline the layer colour.
    virtual void takeLayerColour() {}
    virtual void initDraw(OutlineVertices& vertices) {}
    virtual std::ostream& writeVrml(std::ostream& out, OutlineVertices& vertices) { return out; }
    // Hands the surfaces writeVrml writes to the sink as triangles, the rails
    // at full detail.
    virtual void writeMesh(MeshSink& sink, OutlineVertices& vertices) {}
    // Registers a "T" or "E" end line; other lines are ignored.
    virtual void readBodyLine(std::string_view line);
    // Adds to a box what the item draws beyond its ends' boxes (arcs that
    // bulge, a helix's circle, a turntable's pit, a tunnel's roof); built
    // geometry is needed.
    virtual void growExtent(Extent& box) const {}

    CTrackObj* nextTrack() const { return static_cast<CTrackObj*>(next); }

    double length = 0.0;
    Point3 centrePoint;

protected:
    // Reads the common header (number, layer, scale, visible) from the split
    // record line and checks the layer. Throws ParseError on a bad field.
    void readHeader(const TokenViews& tokens);
    // Builds the end of an end line, gives it the item's profile and
    // registers it; two ends joined to the same item keep two end records.
    // Returns the end number, also appended to `ends`.
    int addEnd(std::string_view line);
    // Reads body lines up to "END" or "END$SEGS", handing each to readBodyLine.
    // A line that cannot be read becomes a load message; reading goes on.
    void readBody(LayoutStream& in, const char* keyword);
};

// Adds every piece of a list to a box with the profile of a scale: pieces
// widened by half the embankment's bottom width, a hidden item's raised by
// its tunnel's height.
void growSegmentsExtent(Extent& box, const TurnOutItem* segments, const Placement& placement,
                        LayoutTables& tables, const std::string& scale, bool hidden);

// The track item behind an entry of the item table, or null.
inline CTrackObj* asTrack(NetworkItem* item)
{
    return dynamic_cast<CTrackObj*>(item);
}
