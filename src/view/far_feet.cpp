/*
 * Sorts far-form bodies into groups by plan cell, layer and colour, adding up their feet, far
 * triangle counts, largest half width and bounds. build unites each group of two or more bodies
 * into one filled outline, on two threads. A fill is kept only when it takes fewer triangles than
 * the members' far forms together. build empties the gathered state, so bodies are added again
 * before the next build.
 */
#include "view/far_feet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>
#include <utility>

#include "mesh/mesh_drawing.h"
#include "mesh/far_outline.h"
#include "mesh/recorder.h"
#include "view/plan_grid.h"

namespace {

// Each non-line run adds its vertex count over three: a run of 9 vertices adds 3, and line runs
// add nothing.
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
    // Only bodies with a non-empty foot, a non-empty form 2 and byExtent set take part.
    if (!body.foot || body.foot->empty() || far.vertices.empty() || !body.byExtent)
        return;
    // The far form's first vertex gives the colour, so bodies of different colours in one cell
    // fall into separate groups.
    const gli::Vertex& v = far.vertices.front();
    const Key key{
        PlanGrid::cellOf(body.x, side), PlanGrid::cellOf(body.y, side), layer, {v.r, v.g, v.b, v.a}};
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

std::optional<FarFeet::Group> FarFeet::unite(const Key& key, Gathered& g, const OutlineVertices& vertices)
{
    OutlineVertices records;
    const ZPaths outline = farOutline(g.feet, vertices, kGap * g.size, kTolerance * g.size, records);
    Group group;
    gli::Recorder recorder(group.fill);
    recorder.color(g.colour[0], g.colour[1], g.colour[2], g.colour[3]);
    tessellateTogether(recorder, outline, records);
    // A fill of 40 triangles against far forms of 36 in all is dropped, and so is an empty fill.
    if (group.fill.vertices.empty() || triangles(group.fill) >= g.farTriangles)
        return std::nullopt; // the bodies keep their own far forms
    group.layer = std::get<2>(key);
    group.members = std::move(g.members);
    group.size = g.size;
    group.low = g.low;
    group.high = g.high;
    return group;
}

// The cells are united on two threads, each taking every other cell; the
// groups come out in the cells' order whichever thread finishes first.
std::vector<FarFeet::Group> FarFeet::build(const OutlineVertices& vertices)
{
    std::vector<std::pair<const Key*, Gathered*>> cells;
    for (auto& [key, g] : gathered)
        if (g.members.size() >= 2)
            cells.emplace_back(&key, &g);
    // Each thread writes only its own slots, indexed like cells, so the groups keep the map's
    // order without locking.
    std::vector<std::optional<Group>> united(cells.size());
    const auto uniteEvery = [&](std::size_t first) {
        for (std::size_t i = first; i < cells.size(); i += 2)
            united[i] = unite(*cells[i].first, *cells[i].second, vertices);
    };
    std::thread other(uniteEvery, 1);
    uniteEvery(0);
    other.join();
    std::vector<Group> groups;
    for (std::optional<Group>& group : united)
        if (group)
            groups.push_back(std::move(*group));
    gathered.clear();
    return groups;
}
