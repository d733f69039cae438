#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "base/layout_stream.h"
#include "base/network_item.h"
#include "mesh/outlined_item.h"
#include "mesh/outline_vertex.h"
#include "mesh/placement.h"

class CGL3DText;
class MeshSink;

// Base of every track item: its ends, length, outline and centre, and the
// operations the document calls after loading, the view and the export use.
class CTrackObj : public NetworkItem, public OutlinedItem {
public:
    using NetworkItem::NetworkItem;

    virtual void draw(int flags, CGL3DText& text, Point3 eye) {}
    virtual void drawDirect(int flags, CGL3DText& text, Point3 eye, OutlineVertices& vertices) {}
    virtual void buildDisplayLists(OutlineVertices& vertices) {}
    virtual void initDraw(OutlineVertices& vertices) {}
    virtual std::ostream& writeVrml(std::ostream& out, OutlineVertices& vertices) { return out; }
    // Hands the surfaces writeVrml writes to the sink as triangles, the rails
    // at full detail.
    virtual void writeMesh(MeshSink& sink, OutlineVertices& vertices) {}
    // Registers a "T" or "E" end line; other lines are ignored.
    virtual void readBodyLine(const std::string& line);

    CTrackObj* nextTrack() const { return static_cast<CTrackObj*>(next); }

    double length = 0.0;
    Point3 centrePoint;

protected:
    // Reads the common header (number, layer, scale, visible) from the split
    // record line and checks the layer. Throws ParseError on a bad field.
    void readHeader(const std::vector<std::string>& tokens);
    // Reads body lines up to "END" or "END$SEGS", handing each to readBodyLine.
    // A line that cannot be read becomes a load message; reading goes on.
    void readBody(LayoutStream& in, const char* keyword);
};

// The track item behind an entry of the item table, or null.
inline CTrackObj* asTrack(NetworkItem* item)
{
    return dynamic_cast<CTrackObj*>(item);
}
