#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mesh/immediate.h"
#include "view/scene_vertex.h"

// Recorded vertices gathered for one GPU buffer as the scene's shaders take
// them (scene_vertex.h), kept in blocks of their own so that growing never
// copies what is already there (a large layout's scene runs to millions of
// vertices), with the indices that draw them. A vertex met again shortly
// after (the shared corners of strips, fans and quads) is held once and
// drawn again by its index, which spares the vertex shader its work.
class VertexStore {
public:
    VertexStore();
    // Indices so far: the scene vertices they draw, in order.
    int size() const { return static_cast<int>(indices.size()); }
    // Vertices held.
    int vertices() const { return total; }
    // The indices so far.
    const std::vector<std::uint32_t>& indexList() const { return indices; }
    // Appends a run of recorded vertices of one kind, each scene vertex it
    // becomes tagged with the number `pick` (what the picking pass draws);
    // returns the scene vertices (indices) it became.
    int append(gli::Kind kind, const gli::Vertex* first, const gli::Vertex* last, std::uint32_t pick = 0);
    // A new array buffer holding every vertex held, in order; 0 when there
    // are none. Needs the context current.
    unsigned upload() const;
    // A new array buffer holding the pick number of every vertex held.
    unsigned uploadPicks() const;
    // A new element array buffer holding the indices, bound to the vertex
    // array bound now.
    unsigned uploadIndices() const;

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 18;
    // Vertices held lately, by a hash of their contents.
    struct Recent {
        SceneVertex vertex;
        std::uint32_t pick;
        std::uint32_t index;
    };
    static constexpr std::size_t kRecent = 4096;
    std::uint32_t hold(const SceneVertex& v, std::uint32_t pick);

    std::vector<std::vector<SceneVertex>> blocks;
    std::vector<std::vector<std::uint32_t>> picks; // one per vertex of blocks
    std::vector<std::uint32_t> indices;
    std::vector<Recent> recent;
    std::vector<SceneVertex> corners; // of the run being appended
    int total = 0;
};
