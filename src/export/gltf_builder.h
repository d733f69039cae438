#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "base/extent.h"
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
//
// tinygltf's own writer holds every node and accessor as an object, builds a
// JSON tree of them and copies the binary buffer: several times the file's
// size for a large layout. So tinygltf writes the model's few shared parts
// (asset, materials, cameras, scene), while the per-item nodes, meshes and
// accessors are written as JSON text as they come, and the binary part
// stays in blocks that go to the file as they are.
class GltfBuilder : public MeshSink {
public:
    GltfBuilder();

    // A smaller file of the same model: the indices of an item with fewer
    // than 65536 vertices in 16 bits rather than 32, and no normals (a reader
    // then gives every triangle its own flat normal, as glTF asks).
    bool compact = false;

    void beginItem(const std::string& title, int number, int layer) override;
    // An item shown while any of the layers is; the first is written as its layer.
    void beginItemOnLayers(const std::string& title, int number, const std::vector<int>& layers);
    void endItem() override;
    // A perspective camera node at the eye (layout coordinates, inches)
    // looking north and down by the angle, with the vertical field of view.
    void addCamera(const std::string& name, const Point3& eye, double downDegrees, double fieldOfView);
    // While set, every vertex handed over widens `drawnBox` (layout
    // coordinates, inches).
    bool measuring = false;
    Extent drawnBox;

    // Data the scene carries for its readers, under "extras".
    void setSceneExtras(tinygltf::Value extras) { model_.scenes[0].extras = std::move(extras); }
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
    // The JSON of the shared parts, without its closing brace.
    std::string sharedJson();
    // The buffer views (vertices, indices) and the one buffer, as JSON members.
    std::string viewsAndBufferJson() const;
    void addNode(const std::string& json);

    tinygltf::Model model_;
    std::map<std::string, int> materials_;
    ChunkedBytes vertexBytes_;
    ChunkedBytes indexBytes_;
    std::string nodes_;
    std::string meshes_;
    std::string accessors_;
    int nodeCount_ = 0;
    int meshCount_ = 0;
    int accessorCount_ = 0;
    // The item being collected.
    std::string nodeHead_;                                                 // "name" and "extras"
    std::vector<float> vertices_;                                          // x, y, z, nx, ny, nz in glTF axes
    std::map<std::pair<int, int>, std::vector<std::uint32_t>> primitives_; // (material, mode) -> indices
};
