#pragma once

#include <cstddef>
#include <vector>

#include "mesh/immediate.h"

// Recorded vertices gathered for one GPU buffer, kept in blocks of their own
// so that growing never copies what is already there (a large layout's
// scene runs to millions of vertices).
class VertexStore {
public:
    int size() const { return total; }
    void append(const gli::Vertex* first, const gli::Vertex* last);
    void append(const std::vector<gli::Vertex>& vertices);
    // A new array buffer holding every vertex in order; 0 when there are
    // none. Needs the context current.
    unsigned upload() const;

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 18;
    std::vector<std::vector<gli::Vertex>> blocks;
    int total = 0;
};
