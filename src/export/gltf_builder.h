#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "mesh/mesh_sink.h"

// Bytes appended in blocks that are never moved, so that a large binary part
// costs its own size in memory and no more.
class ChunkedBytes {
public:
    void append(const void* data, std::size_t size);
    std::size_t size() const { return size_; }
    void writeTo(std::ostream& out) const;

private:
    std::vector<std::vector<unsigned char>> chunks_;
    std::size_t size_ = 0;
};

// Collects the items' meshes into a glTF model: one node and one mesh per
// item, one primitive per material, the vertices of each item interleaved
// (position, normal) in one buffer view and the indices in another.
class GltfBuilder : public MeshSink {
public:
    GltfBuilder();

    void beginItem(const std::string& title, int number, int layer) override;
    void endItem() override;
    // A perspective camera node at the eye (layout coordinates, inches)
    // looking north and down by the angle, with the vertical field of view.
    void addCamera(const std::string& name, const Point3& eye, double downDegrees, double fieldOfView);
    // Writes the whole file: header, JSON chunk, binary chunk.
    void writeGlb(std::ostream& out);

protected:
    void addTriangles(const MeshMaterial& material, const std::vector<float>& positions,
                      const std::vector<float>& normals, const std::vector<std::uint32_t>& indices) override;
    void addLines(const MeshMaterial& material, const std::vector<float>& positions,
                  const std::vector<std::uint32_t>& indices) override;

private:
    int materialIndex(const MeshMaterial& material);
    void append(const MeshMaterial& material, int mode, const std::vector<float>& positions,
                const std::vector<float>* normals, const std::vector<std::uint32_t>& indices);
    std::string modelJson();

    tinygltf::Model model_;
    std::map<std::string, int> materials_;
    ChunkedBytes vertexBytes_;
    ChunkedBytes indexBytes_;
    // The item being collected.
    tinygltf::Node node_;
    std::vector<float> vertices_;                                          // x, y, z, nx, ny, nz in glTF axes
    std::map<std::pair<int, int>, std::vector<std::uint32_t>> primitives_; // (material, mode) -> indices
};
