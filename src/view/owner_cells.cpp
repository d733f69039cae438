/*
 * Groups the owners' boxes into plan cells keyed by each box's centre, so that inView can test one
 * cell box against the frustum before testing the boxes of the owners in it. build must run before
 * inView, which sizes its result by the count that build keeps and looks up owners by the same
 * indices as the boxes passed in.
 */
#include "view/owner_cells.h"

#include <cstdint>
#include <unordered_map>

#include "view/plan_grid.h"

void OwnerCells::clear()
{
    cells.clear();
    ownerBoxes.clear();
    count = 0;
}

void OwnerCells::build(const std::vector<Box>& boxes)
{
    clear();
    count = boxes.size();
    ownerBoxes = boxes;
    std::unordered_map<std::int64_t, std::size_t> byKey;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        // An empty box joins no cell, so inView leaves its owner at 0.
        if (b.empty())
            continue;
        const std::int64_t cx = PlanGrid::cellOf((static_cast<double>(b.low[0]) + b.high[0]) / 2, side);
        const std::int64_t cy = PlanGrid::cellOf((static_cast<double>(b.low[1]) + b.high[1]) / 2, side);
        // A new key is mapped to the next cell index; a key seen before reuses its cell.
        const auto [at, added] = byKey.try_emplace(PlanGrid::key(cx, cy), cells.size());
        if (added)
            cells.emplace_back();
        Cell& cell = cells[at->second];
        cell.owners.push_back(static_cast<int>(i));
        cell.box.add(b.low[0], b.low[1], b.low[2]);
        cell.box.add(b.high[0], b.high[1], b.high[2]);
    }
}

void OwnerCells::inView(const Frustum& frustum, std::vector<char>& seen) const
{
    seen.assign(count, 0);
    for (const Cell& cell : cells) {
        if (frustum.outside(cell.box))
            continue;
        // When a cell lies wholly inside, every owner in it is marked 1 without testing its own
        // box.
        const bool whole = frustum.inside(cell.box);
        for (int owner : cell.owners) {
            const auto i = static_cast<std::size_t>(owner);
            seen[i] = whole || !frustum.outside(ownerBoxes[i]);
        }
    }
}
