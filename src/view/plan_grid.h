#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// Numbered points held in square cells of one side in plan, so that the
// points within reach of a place are looked for among the few cells around
// it instead of among them all (the grade and height labels near the eye,
// out of a layout's tens of thousands).
class PlanGrid {
public:
    explicit PlanGrid(double cell) : side(cell) {}
    void add(int number, double x, double y);
    void clear();
    // Into `out`, in ascending order: the number of every point whose plan
    // distance from (x, y) may be under `reach` (no more than a cell's
    // side), those of the cells that the square around (x, y) touches, and
    // every point with a coordinate that is not a number.
    void near(double x, double y, double reach, std::vector<int>& out) const;

    // The cell of a coordinate along one axis, for cells of the given side;
    // a coordinate beyond the cells' range, or not a number, falls in the
    // range's first or last cell.
    static std::int64_t cellOf(double v, double side);
    // One number for the cell (i, j).
    static std::int64_t key(std::int64_t i, std::int64_t j);

private:
    std::int64_t cellOf(double v) const { return cellOf(v, side); }

    double side;
    std::unordered_map<std::int64_t, std::vector<int>> cells;
    std::vector<int> nowhere; // points with a coordinate that is not finite
};
