/*
 * Buckets numbered points by square plan cells in a hash map, so that near gathers candidates only
 * from the cells that its search square overlaps. Points with a non-finite coordinate are kept
 * apart and are returned by every query.
 */
#include "view/plan_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells are numbered within +-2^30, which holds any layout many times over.
constexpr double kLastCell = 1073741823.0;

} // namespace

std::int64_t PlanGrid::cellOf(double v, double side)
{
    // floor rather than truncation, so that -0.5 with side 1 falls in cell -1, not in cell 0.
    const double c = std::floor(v / side);
    // Clamping keeps the cast to an integer defined; NaN goes to the lowest cell.
    return std::isnan(c) ? static_cast<std::int64_t>(-kLastCell)
                         : static_cast<std::int64_t>(std::clamp(c, -kLastCell, kLastCell));
}

std::int64_t PlanGrid::key(std::int64_t i, std::int64_t j)
{
    // i fills the high 32 bits and j's low 32 bits the rest; the mask stops a negative j's sign
    // bits from reaching i. Example: (1, -1) gives 0x1ffffffff.
    return (i << 32) ^ (j & 0xffffffff);
}

void PlanGrid::add(int number, double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        nowhere.push_back(number);
        return;
    }
    cells[key(cellOf(x), cellOf(y))].push_back(number);
}

void PlanGrid::clear()
{
    cells.clear();
    nowhere.clear();
}

void PlanGrid::near(double x, double y, double reach, std::vector<int>& out) const
{
    // assign overwrites whatever out held before.
    out.assign(nowhere.begin(), nowhere.end());
    if (std::isfinite(x) && std::isfinite(y))
        for (std::int64_t i = cellOf(x - reach); i <= cellOf(x + reach); ++i)
            for (std::int64_t j = cellOf(y - reach); j <= cellOf(y + reach); ++j)
                if (const auto found = cells.find(key(i, j)); found != cells.end())
                    out.insert(out.end(), found->second.begin(), found->second.end());
    std::sort(out.begin(), out.end());
}
