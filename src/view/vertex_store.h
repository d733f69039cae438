#pragma once

#include <cstddef>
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
    // Appends a run of recorded vertices of one kind; returns the scene
    // vertices it became.
    int append(gli::Kind kind, const gli::Vertex* first, const gli::Vertex* last);
    // A new array buffer holding every vertex in order; 0 when there are
    // none. Needs the context current.
    unsigned upload() const;

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 18;
    std::vector<std::vector<SceneVertex>> blocks;
    int total = 0;
};
