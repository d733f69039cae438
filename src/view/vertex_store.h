#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mesh/immediate.h"
#include "view/scene_vertex.h"

// Recorded vertices gathered for one GPU buffer as the scene's shaders take
// them (scene_vertex.h), kept in blocks of their own so that growing never
// copies what is already there (a large layout's scene runs to millions of
// vertices).
class VertexStore {
public:
    // Scene vertices so far.
    int size() const { return total; }
    // Appends a run of recorded vertices of one kind, each scene vertex it
    // becomes tagged with the number `pick` (what the picking pass draws);
    // returns the scene vertices it became.
    int append(gli::Kind kind, const gli::Vertex* first, const gli::Vertex* last, std::uint32_t pick = 0);
    // A new array buffer holding every vertex in order; 0 when there are
    // none. Needs the context current.
    unsigned upload() const;
    // A new array buffer holding the pick number of every vertex in order.
    unsigned uploadPicks() const;

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 18;
    std::vector<std::vector<SceneVertex>> blocks;
    std::vector<std::vector<std::uint32_t>> picks; // one per vertex of blocks
    int total = 0;
};
