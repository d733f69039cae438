#pragma once

#include <cstddef>
#include <vector>

#include "view/frustum.h"

// The boxes of a scene's owners held in square cells of one side in plan, by
// the centre of each box, so that a frame tests a cell's box against the
// view before its owners' own: a cell wholly outside the view hides all its
// owners and a cell wholly inside shows them, untested. A layout seen whole
// then costs a test per cell instead of one per owner.
class OwnerCells {
public:
    explicit OwnerCells(double cell) : side(cell) {}
    // Holds the boxes anew (owner i has box i).
    void build(const std::vector<Box>& boxes);
    void clear();
    // The number of owners held.
    std::size_t owners() const { return count; }
    // For every owner: 1 when its box is not wholly outside the frustum
    // (an empty box always is), else 0.
    void inView(const Frustum& frustum, std::vector<char>& seen) const;

private:
    struct Cell {
        Box box;
        std::vector<int> owners;
    };
    double side;
    std::vector<Cell> cells;
    std::size_t count = 0;
    std::vector<Box> ownerBoxes;
};
