#pragma once

#include <functional>
#include <vector>

#include "base/point3.h"
#include "mesh/outline_vertex.h"
#include "mesh/placement.h"
#include "mesh/zpaths.h"

namespace gli {
class Recorder;
}
struct OutlinedItem;
struct ScaleProfile;

// The plan-view polygon sets around one track item or piece: tunnel roof,
// clearance, embankment top and foot, each vertex carrying its 3-D record.
class OutlineMesh {
public:
    void setProfile(const ScaleProfile& profile);
    void addSection(Point3 c, Point3 n, OutlineVertices& vertices, const Placement& placement);
    ZPaths endDisc(Point3 c, OutlineVertices& vertices, int count) const;
    // Union and difference with the even-odd rule; every output point keeps
    // its input vertex index or gets a new record. Throw Clipper's exception
    // for coordinates outside its range.
    static ZPaths unitePaths(const ZPaths& a, const ZPaths& b, OutlineVertices& vertices);
    static ZPaths subtractPaths(const ZPaths& a, const ZPaths& b, OutlineVertices& vertices);
    // Gives the new intersection point pt of the edges e1bot-e1top and
    // e2bot-e2top its own record: the plan position of pt, the mean height of
    // the four edge ends, and the normalised sum of their directions when all
    // four are roof vertices, (0, 0, 1, 0) otherwise.
    static void carryAttributes(const ZPoint& e1bot, const ZPoint& e1top, const ZPoint& e2bot,
                                const ZPoint& e2top, ZPoint& pt, OutlineVertices& vertices);
    // a minus the clearance b of an item that crosses the tunnel. Where an
    // edge of b crosses a roof edge, the new point stays a roof vertex (its
    // height taken along that roof edge, its direction from the edge's
    // first end), so that only the part of the wall under the crossing
    // opens; other new points are given as by carryAttributes.
    static ZPaths subtractCrossingClearance(const ZPaths& a, const ZPaths& b, OutlineVertices& vertices);

    // Takes the layer colour 0xRRGGBB.
    void setLayerColour(int colour);
    // Records the embankment top and foot in the layer colour or the
    // embankment colour.
    void drawBody(gli::Recorder& recorder, const OutlineVertices& vertices, bool byLayer) const;
    // Records a part of the item by its size on the screen: draw(true) for
    // the finest and the middle form; draw(false) for the coarse form, chosen
    // where the foot's half width covers two pixels or less (mesh/detail.h);
    // nothing for the far form.
    void drawBySize(gli::Recorder& recorder, const OutlineVertices& vertices,
                    const std::function<void(bool fine)>& draw) const;
    // As drawBySize, with draw(form) for each form of a body.
    void drawByForm(gli::Recorder& recorder, const OutlineVertices& vertices,
                    const std::function<void(int form)>& draw) const;
    // The embankment foot's half width and the tunnel's height (0 before a
    // profile is set).
    double halfFootWidth() const;
    double tunnelHeight() const;
    // How far a body's or tunnel's outlines are simplified in a form (0 the
    // finest, mesh/detail.h).
    double formTolerance(int form) const;
    // Records the roof and the walls (where the footprint is not cut away by
    // its own or a linked item's clearance) in the tunnel colour.
    void drawTunnel(gli::Recorder& recorder, OutlineVertices& vertices);
    // The footprint minus its own clearance and every linked item's clearance:
    // where the tunnel has walls.
    ZPaths wallOutline(OutlineVertices& vertices) const;

    // Tunnel half width W, tunnel height H, rail height R, embankment top and
    // bottom half widths T and B, embankment height E, in that order.
    enum CrossSection {
        HalfTunnelWidth = 0,
        TunnelHeight,
        RailHeight,
        HalfTopWidth,
        HalfBottomWidth,
        EmbankmentHeight
    };

    std::vector<OutlinedItem*> linkedItems;
    ZPaths footprint;
    ZPaths clearance;
    ZPaths embankmentTop;
    ZPaths embankmentBottom;
    std::vector<double> crossSection;
    std::vector<std::vector<double>> wallEdges;
    double layerColour[3] = {0, 0, 0};
};
