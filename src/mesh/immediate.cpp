/*
 * Appends vertices to a geometry, opening a new run only where the kind differs from the last
 * run's.
 */
#include "mesh/immediate.h"

namespace gli {

void Geometry::add(Kind kind, const Vertex& v)
{
    if (runs.empty() || runs.back().kind != kind)
        runs.push_back({kind, static_cast<int>(vertices.size()), 0});
    vertices.push_back(v);
    ++runs.back().count;
}

void Geometry::clear()
{
    vertices.clear();
    runs.clear();
}

} // namespace gli
