#include "export/gltf_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

constexpr std::size_t ChunkSize = 4 << 20;
constexpr double MetresPerInch = 0.0254;
constexpr int VertexView = 0;
constexpr int IndexView = 1;
constexpr int Triangles = 4;
constexpr int Lines = 1;

void putUint32(std::ostream& out, std::uint32_t v)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
}

float finite(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

} // namespace

void ChunkedBytes::append(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        if (chunks_.empty() || chunks_.back().size() == ChunkSize) {
            chunks_.emplace_back();
            chunks_.back().reserve(ChunkSize);
        }
        std::vector<unsigned char>& chunk = chunks_.back();
        const std::size_t n = std::min(size, ChunkSize - chunk.size());
        chunk.insert(chunk.end(), bytes, bytes + n);
        bytes += n;
        size -= n;
        size_ += n;
    }
}

void ChunkedBytes::writeTo(std::ostream& out) const
{
    for (const auto& chunk : chunks_)
        out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

GltfBuilder::GltfBuilder()
{
    model_.asset.version = "2.0";
    model_.asset.generator = "RavloViewer";
    model_.scenes.emplace_back();
    model_.defaultScene = 0;
}

int GltfBuilder::materialIndex(const MeshMaterial& m)
{
    const auto found = materials_.find(m.name);
    if (found != materials_.end())
        return found->second;
    tinygltf::Material material;
    material.name = m.name;
    material.pbrMetallicRoughness.baseColorFactor = {m.colour[0], m.colour[1], m.colour[2], m.alpha};
    material.pbrMetallicRoughness.metallicFactor = m.name == "RAIL" ? 0.6 : 0.0;
    material.pbrMetallicRoughness.roughnessFactor = m.name == "RAIL" ? 0.4 : 0.8;
    material.emissiveFactor = {m.emissive[0], m.emissive[1], m.emissive[2]};
    material.alphaMode = m.alpha < 1 ? "BLEND" : "OPAQUE";
    material.doubleSided = true;
    model_.materials.push_back(std::move(material));
    const int index = static_cast<int>(model_.materials.size()) - 1;
    materials_.emplace(m.name, index);
    return index;
}

void GltfBuilder::beginItem(const std::string& title, int number, int layer)
{
    node_ = tinygltf::Node();
    node_.name = title;
    tinygltf::Value::Object extras;
    extras["number"] = tinygltf::Value(number);
    extras["layer"] = tinygltf::Value(layer);
    node_.extras = tinygltf::Value(std::move(extras));
    vertices_.clear();
    primitives_.clear();
}

void GltfBuilder::append(const MeshMaterial& material, int mode, const std::vector<float>& positions,
                         const std::vector<float>* normals, const std::vector<std::uint32_t>& indices)
{
    const auto base = static_cast<std::uint32_t>(vertices_.size() / 6);
    const std::size_t count = positions.size() / 3;
    for (std::size_t i = 0; i < count; ++i) {
        const float x = finite(positions[3 * i]), y = finite(positions[3 * i + 1]),
                    z = finite(positions[3 * i + 2]);
        float nx = 0, ny = 0, nz = 1;
        if (normals && 3 * i + 2 < normals->size()) {
            nx = finite((*normals)[3 * i]);
            ny = finite((*normals)[3 * i + 1]);
            nz = finite((*normals)[3 * i + 2]);
        }
        float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (!(length > 1e-6f)) {
            nx = ny = 0;
            nz = length = 1;
        }
        // Layout (x, y, z) in inches, z up, becomes (x, z, -y) in metres, y up.
        const float k = static_cast<float>(MetresPerInch);
        vertices_.insert(vertices_.end(), {x * k, z * k, -y * k, nx / length, nz / length, -ny / length});
    }
    std::vector<std::uint32_t>& list = primitives_[{materialIndex(material), mode}];
    for (std::uint32_t i : indices)
        if (i < count)
            list.push_back(base + i);
}

void GltfBuilder::addTriangles(const MeshMaterial& material, const std::vector<float>& positions,
                               const std::vector<float>& normals, const std::vector<std::uint32_t>& indices)
{
    append(material, Triangles, positions, &normals, indices);
}

void GltfBuilder::addLines(const MeshMaterial& material, const std::vector<float>& positions,
                           const std::vector<std::uint32_t>& indices)
{
    append(material, Lines, positions, nullptr, indices);
}

void GltfBuilder::endItem()
{
    const std::size_t count = vertices_.size() / 6;
    const bool anyFace =
        std::any_of(primitives_.begin(), primitives_.end(), [](const auto& p) { return !p.second.empty(); });
    if (count > 0 && anyFace) {
        std::vector<double> low(3, std::numeric_limits<double>::infinity());
        std::vector<double> high(3, -std::numeric_limits<double>::infinity());
        for (std::size_t i = 0; i < count; ++i)
            for (int a = 0; a < 3; ++a) {
                low[a] = std::min(low[a], static_cast<double>(vertices_[6 * i + a]));
                high[a] = std::max(high[a], static_cast<double>(vertices_[6 * i + a]));
            }
        tinygltf::Accessor position;
        position.bufferView = VertexView;
        position.byteOffset = vertexBytes_.size();
        position.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        position.count = count;
        position.type = TINYGLTF_TYPE_VEC3;
        position.minValues = low;
        position.maxValues = high;
        tinygltf::Accessor normal = position;
        normal.byteOffset += 3 * sizeof(float);
        normal.minValues.clear();
        normal.maxValues.clear();
        vertexBytes_.append(vertices_.data(), vertices_.size() * sizeof(float));
        const int positionIndex = static_cast<int>(model_.accessors.size());
        model_.accessors.push_back(std::move(position));
        model_.accessors.push_back(std::move(normal));

        tinygltf::Mesh mesh;
        for (const auto& [key, indices] : primitives_) {
            if (indices.empty())
                continue;
            tinygltf::Accessor list;
            list.bufferView = IndexView;
            list.byteOffset = indexBytes_.size();
            list.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
            list.count = indices.size();
            list.type = TINYGLTF_TYPE_SCALAR;
            indexBytes_.append(indices.data(), indices.size() * sizeof(std::uint32_t));
            tinygltf::Primitive primitive;
            primitive.attributes["POSITION"] = positionIndex;
            primitive.attributes["NORMAL"] = positionIndex + 1;
            primitive.indices = static_cast<int>(model_.accessors.size());
            primitive.material = key.first;
            primitive.mode = key.second;
            model_.accessors.push_back(std::move(list));
            mesh.primitives.push_back(std::move(primitive));
        }
        node_.mesh = static_cast<int>(model_.meshes.size());
        model_.meshes.push_back(std::move(mesh));
    }
    model_.scenes[0].nodes.push_back(static_cast<int>(model_.nodes.size()));
    model_.nodes.push_back(std::move(node_));
    node_ = tinygltf::Node();
    vertices_.clear();
    primitives_.clear();
}

void GltfBuilder::addCamera(const std::string& name, const Point3& eye, double downDegrees,
                            double fieldOfView)
{
    tinygltf::Camera camera;
    camera.name = name;
    camera.type = "perspective";
    camera.perspective.yfov = fieldOfView;
    camera.perspective.aspectRatio = 1.6;
    camera.perspective.znear = 0.01;
    camera.perspective.zfar = 10000.0;
    model_.cameras.push_back(camera);
    tinygltf::Node node;
    node.name = name;
    node.camera = static_cast<int>(model_.cameras.size()) - 1;
    node.translation = {eye.x * MetresPerInch, eye.z * MetresPerInch, -eye.y * MetresPerInch};
    // A turn about the x axis by minus the angle: the camera's -z view
    // direction tips down towards -y.
    const double half = -downDegrees * M_PI / 360.0;
    node.rotation = {std::sin(half), 0.0, 0.0, std::cos(half)};
    model_.scenes[0].nodes.push_back(static_cast<int>(model_.nodes.size()));
    model_.nodes.push_back(std::move(node));
}

std::string GltfBuilder::modelJson()
{
    const std::size_t vertexLength = vertexBytes_.size();
    const std::size_t indexLength = indexBytes_.size();
    model_.bufferViews.clear();
    if (vertexLength > 0) {
        tinygltf::BufferView vertices;
        vertices.buffer = 0;
        vertices.byteOffset = 0;
        vertices.byteLength = vertexLength;
        vertices.byteStride = 6 * sizeof(float);
        vertices.target = TINYGLTF_TARGET_ARRAY_BUFFER;
        tinygltf::BufferView indices;
        indices.buffer = 0;
        indices.byteOffset = vertexLength;
        indices.byteLength = indexLength;
        indices.target = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;
        model_.bufferViews = {vertices, indices};
    }
    std::ostringstream text;
    tinygltf::TinyGLTF writer;
    writer.WriteGltfSceneToStream(&model_, text, false, false);
    std::string json = std::move(text).str();
    // The one buffer is the binary chunk of the file, written from the
    // collected blocks rather than from a copy in the model.
    const std::size_t close = json.rfind('}');
    if (vertexLength > 0 && close != std::string::npos)
        json.insert(close,
                    ",\"buffers\":[{\"byteLength\":" + std::to_string(vertexLength + indexLength) + "}]");
    return json;
}

void GltfBuilder::writeGlb(std::ostream& out)
{
    std::string json = modelJson();
    json.append((4 - json.size() % 4) % 4, ' ');
    const std::size_t binary = vertexBytes_.size() + indexBytes_.size();
    const std::size_t binaryPadding = (4 - binary % 4) % 4;
    const std::size_t total = 12 + 8 + json.size() + (binary > 0 ? 8 + binary + binaryPadding : 0);
    out.write("glTF", 4);
    putUint32(out, 2);
    putUint32(out, static_cast<std::uint32_t>(total));
    putUint32(out, static_cast<std::uint32_t>(json.size()));
    out.write("JSON", 4);
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    if (binary == 0)
        return;
    putUint32(out, static_cast<std::uint32_t>(binary + binaryPadding));
    out.write("BIN\0", 4);
    vertexBytes_.writeTo(out);
    indexBytes_.writeTo(out);
    out.write("\0\0\0", static_cast<std::streamsize>(binaryPadding));
}
