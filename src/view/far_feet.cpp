#include "view/far_feet.h"

#include <algorithm>
#include <cmath>

#include "mesh/mesh_drawing.h"
#include "mesh/far_outline.h"
#include "mesh/recorder.h"

namespace {

std::int64_t cellOf(double v, double side)
{
    const double c = std::floor(v / side);
    return c > -1e9 && c < 1e9 ? static_cast<std::int64_t>(c) : 0;
}

std::size_t triangles(const gli::Geometry& g)
{
    std::size_t n = 0;
    for (const gli::Run& run : g.runs)
        if (run.kind != gli::Kind::Lines)
            n += static_cast<std::size_t>(run.count) / 3;
    return n;
}

} // namespace

void FarFeet::add(int owner, int layer, const gli::DetailPart& body)
{
    const gli::Geometry& far = body.forms[2];
    if (!body.foot || body.foot->empty() || far.vertices.empty() || !body.byExtent)
        return;
    const gli::Vertex& v = far.vertices.front();
    const Key key{cellOf(body.x, side), cellOf(body.y, side), layer, {v.r, v.g, v.b, v.a}};
    Gathered& g = gathered[key];
    g.colour = {v.r, v.g, v.b, v.a};
    g.members.push_back(owner);
    g.feet.insert(g.feet.end(), body.foot->begin(), body.foot->end());
    g.farTriangles += triangles(far);
    g.size = std::max(g.size, static_cast<double>(body.size));
    g.low = {std::min(g.low.x, static_cast<double>(body.low[0])),
             std::min(g.low.y, static_cast<double>(body.low[1])),
             std::min(g.low.z, static_cast<double>(body.low[2]))};
    g.high = {std::max(g.high.x, static_cast<double>(body.high[0])),
              std::max(g.high.y, static_cast<double>(body.high[1])),
              std::max(g.high.z, static_cast<double>(body.high[2]))};
}

std::vector<FarFeet::Group> FarFeet::build(const OutlineVertices& vertices)
{
    std::vector<Group> groups;
    for (auto& [key, g] : gathered) {
        if (g.members.size() < 2)
            continue;
        OutlineVertices records;
        const ZPaths outline = farOutline(g.feet, vertices, kGap * g.size, kTolerance * g.size, records);
        Group group;
        gli::Recorder recorder(group.fill);
        recorder.color(g.colour[0], g.colour[1], g.colour[2], g.colour[3]);
        tessellateTogether(recorder, outline, records);
        if (group.fill.vertices.empty() || triangles(group.fill) >= g.farTriangles)
            continue; // the bodies keep their own far forms
        group.layer = std::get<2>(key);
        group.members = std::move(g.members);
        group.size = g.size;
        group.low = g.low;
        group.high = g.high;
        groups.push_back(std::move(group));
    }
    gathered.clear();
    return groups;
}
