#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "mesh/detail.h"
#include "mesh/immediate.h"
#include "mesh/outline_vertex.h"
#include "mesh/zpaths.h"

// Track seen whole from far above, drawn by plan cells: the feet of the
// bodies of one layer and colour within a cell united into one outline,
// simplified and filled facing up. Where each body of a group would draw its
// far form (its foot alone), the group's fill draws the same picture from a
// fraction of the triangles: the feet of track joined end to end become one
// band.
class FarFeet {
public:
    // The gaps a group's outline closes and how far it is simplified, as
    // fractions of its feet's largest half width: the group is drawn only
    // while that covers a pixel or less, so its outline strays from the feet
    // by half a pixel at most (mesh/far_outline.h).
    static constexpr double kGap = 0.5;
    static constexpr double kTolerance = 0.25;

    struct Group {
        int layer = -1;
        std::vector<int> members; // the bodies' owners
        gli::Geometry fill;
        double size = 0; // the largest half width of the feet
        Point3 low, high;
    };

    explicit FarFeet(double cell) : side(cell) {}
    // A body (its owner, its item's layer index) whose part has a foot and a
    // far form; others are passed over.
    void add(int owner, int layer, const gli::DetailPart& body);
    // The groups of more than one body whose fill takes fewer triangles than
    // their far forms; `vertices` are the records of the feet's points.
    // Forgets what was added.
    std::vector<Group> build(const OutlineVertices& vertices);
    // Forgets what was added.
    void clear() { gathered.clear(); }

private:
    struct Gathered {
        std::vector<int> members;
        ZPaths feet;
        std::size_t farTriangles = 0;
        double size = 0;
        Point3 low{HUGE_VAL, HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        std::array<float, 4> colour{};
    };
    // Cell x, cell y, layer, colour.
    using Key = std::tuple<std::int64_t, std::int64_t, int, std::array<float, 4>>;
    static std::optional<Group> unite(const Key& key, Gathered& g, const OutlineVertices& vertices);
    double side;
    std::map<Key, Gathered> gathered;
};
