/*
 * Builds a binary glTF (.glb) file one item at a time. Between beginItem and endItem, addTriangles
 * and addLines turn each mesh piece into interleaved vertices in glTF axes and gather its indices
 * per (material, mode). endItem then moves that item into two shared byte blocks and appends its
 * accessor, mesh and node JSON as plain text. Materials, cameras, the scene and the asset live in
 * the tinygltf model and are serialised once by sharedJson. writeGlb joins the tinygltf JSON, the
 * text-built arrays and the buffer-view JSON into the JSON chunk, then writes the byte blocks as
 * the binary chunk. Node, mesh and accessor numbers are counters that must stay in step with the
 * order the text is appended.
 */
#include "export/gltf_builder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

// Each ChunkedBytes block holds 4 << 20 = 4,194,304 bytes and is filled to exactly this size
// before a new block is started.
constexpr std::size_t ChunkSize = 4 << 20;
// glTF lengths are in metres while layout coordinates are in inches.
constexpr double MetresPerInch = 0.0254;
// These are glTF primitive modes: 4 is TRIANGLES and 1 is LINES. They are written as each
// primitive's "mode".
constexpr int Triangles = 4;
constexpr int Lines = 1;

void putUint32(std::ostream& out, std::uint32_t v)
{
    // The bytes go out little-endian whatever the host order, as the GLB header and chunk lengths
    // require: 0x01020304 is written as 04 03 02 01.
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
}

float finite(float v)
{
    // NaN and infinities become 0, so a bad coordinate lands at the origin instead of reaching the
    // buffer or the accessor min/max.
    return std::isfinite(v) ? v : 0.0f;
}

// A number as JSON: the shortest text that reads back as the same value.
std::string jsonNumber(double v)
{
    char buffer[64];
    // JSON has no form for NaN or infinity, so such values are written as 0. 64 bytes is far more
    // than the shortest form of any double needs.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(v) ? v : 0.0);
    return std::string(buffer, r.ptr);
}

std::string jsonNumber(float v)
{
    char buffer[64];
    // The float overload gives the float's own shortest form: 0.1f prints as "0.1", not as the
    // double expansion 0.10000000149011612.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(v) ? v : 0.0f);
    return std::string(buffer, r.ptr);
}

// A string as JSON: quoted, with quotes, backslashes and control characters escaped.
std::string jsonText(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(c));
            out += code;
        } else
            out += c;
    }
    return out + "\"";
}

// Appends indices below 65536 as 16-bit numbers, padded to four bytes so
// that the next accessor starts aligned for any component type.
void appendShort(ChunkedBytes& bytes, const std::vector<std::uint32_t>& indices)
{
    // Each index is narrowed to 16 bits, so this is only correct while every index is below 65536,
    // which endItem checks. Three indices take 6 bytes and get one zero pad, making 8. The
    // accessor's count stays 3, so the pad is never read.
    std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
    if (shorts.size() % 2)
        shorts.push_back(0);
    bytes.append(shorts.data(), shorts.size() * sizeof(std::uint16_t));
}

} // namespace

void ChunkedBytes::append(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // A new block is reserved at full size when there is none or the last one is full. Inserts
        // then never reallocate, and bytes already appended never move.
        if (chunks_.empty() || chunks_.back().size() == ChunkSize) {
            chunks_.emplace_back();
            chunks_.back().reserve(ChunkSize);
        }
        std::vector<unsigned char>& chunk = chunks_.back();
        // A write that crosses a block boundary is split. With 2 bytes free in the last block,
        // appending 12 bytes puts 2 there and 10 in a new block. A size of 0 adds no block.
        const std::size_t n = std::min(size, ChunkSize - chunk.size());
        chunk.insert(chunk.end(), bytes, bytes + n);
        bytes += n;
        size -= n;
        size_ += n;
    }
}

void ChunkedBytes::writeTo(std::ostream& out) const
{
    // Blocks are written in order, so the output is exactly the appended byte sequence.
    for (const auto& chunk : chunks_)
        out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

GltfBuilder::GltfBuilder()
{
    model_.asset.version = "2.0";
    model_.asset.generator = "RavloViewer";
    // Scene 0 is created here because addNode and setSceneExtras index scenes[0] directly.
    model_.scenes.emplace_back();
    model_.defaultScene = 0;
}

int GltfBuilder::materialIndex(const MeshMaterial& m)
{
    // Materials are matched by name only. A later MeshMaterial with the same name but other
    // colours reuses the first one's index and settings.
    const auto found = materials_.find(m.name);
    if (found != materials_.end())
        return found->second;
    tinygltf::Material material;
    material.name = m.name;
    material.pbrMetallicRoughness.baseColorFactor = {m.colour[0], m.colour[1], m.colour[2], m.alpha};
    // Only the material named "RAIL" gets a metallic look; every other name is non-metallic and
    // rough.
    material.pbrMetallicRoughness.metallicFactor = m.name == "RAIL" ? 0.6 : 0.0;
    material.pbrMetallicRoughness.roughnessFactor = m.name == "RAIL" ? 0.4 : 0.8;
    material.emissiveFactor = {m.emissive[0], m.emissive[1], m.emissive[2]};
    // Any alpha below 1 switches the material to blending; alpha 1 stays opaque.
    material.alphaMode = m.alpha < 1 ? "BLEND" : "OPAQUE";
    material.doubleSided = true;
    model_.materials.push_back(std::move(material));
    // The index is the material's position in model_.materials, which primitives refer to by
    // number.
    const int index = static_cast<int>(model_.materials.size()) - 1;
    materials_.emplace(m.name, index);
    return index;
}

void GltfBuilder::beginItem(const std::string& title, int number, int layer)
{
    // nodeHead_ holds the node's members without the enclosing braces, so beginItemOnLayers and
    // endItem can add to it. Title "T12", number 12, layer 3 gives
    // "name":"T12","extras":{"number":12,"layer":3}.
    nodeHead_ = "\"name\":" + jsonText(title) + ",\"extras\":{\"number\":" + std::to_string(number) +
                ",\"layer\":" + std::to_string(layer) + "}";
    // Anything gathered since the last endItem is dropped here.
    vertices_.clear();
    primitives_.clear();
}

void GltfBuilder::beginItemOnLayers(const std::string& title, int number, const std::vector<int>& layers)
{
    // An empty list writes layer 0. A single layer behaves exactly like beginItem.
    beginItem(title, number, layers.empty() ? 0 : layers.front());
    if (layers.size() < 2)
        return;
    std::string list;
    for (const int layer : layers)
        list += (list.empty() ? "" : ",") + std::to_string(layer);
    // The list goes just before the final '}', which closes "extras". Layers {2,5} give
    // ...,"layer":2,"layers":[2,5]}.
    nodeHead_.insert(nodeHead_.size() - 1, ",\"layers\":[" + list + "]");
}

void GltfBuilder::addNode(const std::string& json)
{
    if (nodeCount_ > 0)
        nodes_ += ',';
    nodes_ += json;
    // Nodes are numbered in the order addNode is called, and every node is a root of scene 0.
    model_.scenes[0].nodes.push_back(nodeCount_++);
}

void GltfBuilder::append(const MeshMaterial& material, int mode, const std::vector<float>& positions,
                         const std::vector<float>* normals, const std::vector<std::uint32_t>& indices)
{
    // base is the number of vertices already gathered for this item (6 floats each). Indices local
    // to this piece are shifted past them.
    const auto base = static_cast<std::uint32_t>(vertices_.size() / 6);
    // A trailing partial triple in positions is ignored.
    const std::size_t count = positions.size() / 3;
    for (std::size_t i = 0; i < count; ++i) {
        const float x = finite(positions[3 * i]), y = finite(positions[3 * i + 1]),
                    z = finite(positions[3 * i + 2]);
        float nx = 0, ny = 0, nz = 1;
        // Missing or short normals default to layout +z. After the axis swap that is glTF +y,
        // facing up.
        if (normals && 3 * i + 2 < normals->size()) {
            nx = finite((*normals)[3 * i]);
            ny = finite((*normals)[3 * i + 1]);
            nz = finite((*normals)[3 * i + 2]);
        }
        float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        // The test is written as a negation so that a NaN length also falls back to the up normal,
        // as a zero length does.
        if (!(length > 1e-6f)) {
            nx = ny = 0;
            nz = length = 1;
        }
        // Layout (x, y, z) in inches, z up, becomes (x, z, -y) in metres, y up.
        const float k = static_cast<float>(MetresPerInch);
        // For example, layout (10, 20, 1) inches becomes (0.254, 0.0254, −0.508) metres. The
        // normal is swapped the same way and divided by its length, but not scaled.
        vertices_.insert(vertices_.end(), {x * k, z * k, -y * k, nx / length, nz / length, -ny / length});
        // drawnBox takes the layout point in inches, before conversion.
        if (measuring)
            drawnBox.add(Point3{x, y, z});
    }
    // operator[] creates an empty list for this key even when every index is dropped; endItem
    // skips empty lists.
    std::vector<std::uint32_t>& list = primitives_[{materialIndex(material), mode}];
    // Indices at or beyond this piece's vertex count are dropped rather than checked later.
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
    // An item with no vertices or no indices still becomes a node, without a mesh, so each
    // beginItem/endItem pair yields exactly one node.
    if (count == 0 || !anyFace) {
        addNode("{" + nodeHead_ + "}");
        return;
    }
    // glTF requires min and max on POSITION accessors. They are seeded from the first vertex and
    // then widened over every vertex.
    float low[3], high[3];
    for (int a = 0; a < 3; ++a)
        low[a] = high[a] = vertices_[a];
    for (std::size_t i = 0; i < count; ++i)
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], vertices_[6 * i + a]);
            high[a] = std::max(high[a], vertices_[6 * i + a]);
        }
    // position is the accessor number this item's POSITION takes. offset is where its vertices
    // begin in buffer view 0.
    const int position = accessorCount_;
    const std::size_t offset = vertexBytes_.size();
    std::string& a = accessors_;
    if (accessorCount_ > 0)
        a += ',';
    a += "{\"bufferView\":0,\"byteOffset\":" + std::to_string(offset) +
         ",\"componentType\":5126,\"count\":" + std::to_string(count) + ",\"type\":\"VEC3\",\"min\":[" +
         jsonNumber(low[0]) + "," + jsonNumber(low[1]) + "," + jsonNumber(low[2]) + "],\"max\":[" +
         jsonNumber(high[0]) + "," + jsonNumber(high[1]) + "," + jsonNumber(high[2]) + "]}";
    // The compact form copies only x, y, z (12 bytes per vertex). The full form copies the whole
    // 24-byte vertex, and its NORMAL accessor reads the same bytes 12 later. These offsets rely on
    // the byteStride that viewsAndBufferJson derives from compact, so compact must not change
    // between items and writeGlb.
    if (compact) {
        accessorCount_ += 1;
        for (std::size_t i = 0; i < count; ++i)
            vertexBytes_.append(&vertices_[6 * i], 3 * sizeof(float));
    } else {
        a += ",{\"bufferView\":0,\"byteOffset\":" + std::to_string(offset + 3 * sizeof(float)) +
             ",\"componentType\":5126,\"count\":" + std::to_string(count) + ",\"type\":\"VEC3\"}";
        accessorCount_ += 2;
        vertexBytes_.append(vertices_.data(), vertices_.size() * sizeof(float));
    }
    // NORMAL is position + 1 because its accessor was appended right after POSITION.
    const std::string normal = compact ? std::string() : ",\"NORMAL\":" + std::to_string(position + 1);

    std::string mesh = meshCount_ > 0 ? ",{\"primitives\":[" : "{\"primitives\":[";
    bool first = true;
    for (const auto& [key, indices] : primitives_) {
        if (indices.empty())
            continue;
        // 16-bit indices are used only in the compact form. count < 65536 means the largest index,
        // 65535, fits; an item with 70000 vertices keeps 32-bit indices.
        const bool inShort = compact && count < 65536;
        // byteOffset is relative to view 1. Padding each 16-bit list to 4 bytes keeps every later
        // offset a multiple of 4, as 32-bit indices need.
        a += ",{\"bufferView\":1,\"byteOffset\":" + std::to_string(indexBytes_.size()) +
             ",\"componentType\":" + (inShort ? "5123" : "5125") +
             ",\"count\":" + std::to_string(indices.size()) + ",\"type\":\"SCALAR\"}";
        if (inShort)
            appendShort(indexBytes_, indices);
        else
            indexBytes_.append(indices.data(), indices.size() * sizeof(std::uint32_t));
        mesh += first ? "{" : ",{";
        first = false;
        // The index accessor was appended just above, so accessorCount_++ gives its number.
        // Primitives follow map order: by material index, then by mode.
        mesh += "\"attributes\":{\"POSITION\":" + std::to_string(position) + normal +
                "},\"indices\":" + std::to_string(accessorCount_++) +
                ",\"material\":" + std::to_string(key.first) + ",\"mode\":" + std::to_string(key.second) +
                "}";
    }
    meshes_ += mesh + "]}";
    // The mesh number is meshCount_ before the increment, which matches its position in meshes_.
    addNode("{" + nodeHead_ + ",\"mesh\":" + std::to_string(meshCount_++) + "}");
}

void GltfBuilder::addCamera(const std::string& name, const Point3& eye, double downDegrees,
                            double fieldOfView)
{
    tinygltf::Camera camera;
    camera.name = name;
    camera.type = "perspective";
    camera.perspective.yfov = fieldOfView;
    // The aspect ratio is fixed. znear and zfar are in metres, the scene's unit.
    camera.perspective.aspectRatio = 1.6;
    camera.perspective.znear = 0.01;
    camera.perspective.zfar = 10000.0;
    model_.cameras.push_back(camera);
    // A turn about the x axis by minus the angle: the camera's -z view
    // direction tips down towards -y.
    const double half = -downDegrees * M_PI / 360.0;
    // The eye gets the same inch-to-metre axis swap as the vertices, and the camera index is that
    // of the one just pushed.
    addNode("{\"name\":" + jsonText(name) + ",\"camera\":" + std::to_string(model_.cameras.size() - 1) +
            ",\"translation\":[" + jsonNumber(eye.x * MetresPerInch) + "," +
            jsonNumber(eye.z * MetresPerInch) + "," + jsonNumber(-eye.y * MetresPerInch) +
            "],\"rotation\":[" + jsonNumber(std::sin(half)) + ",0,0," + jsonNumber(std::cos(half)) + "]}");
}

std::string GltfBuilder::sharedJson()
{
    std::ostringstream text;
    tinygltf::TinyGLTF writer;
    // tinygltf writes compact text JSON, not GLB, of the model. That model holds the asset, scene,
    // materials and cameras, while nodes, meshes and accessors are kept as text here.
    writer.WriteGltfSceneToStream(&model_, text, false, false);
    std::string json = std::move(text).str();
    // Removing the last '}' leaves the object open so writeGlb can append more members after it.
    const std::size_t close = json.rfind('}');
    if (close != std::string::npos)
        json.erase(close);
    return json;
}

std::string GltfBuilder::viewsAndBufferJson() const
{
    const std::size_t vertexLength = vertexBytes_.size(), indexLength = indexBytes_.size();
    // There is one buffer: view 0 holds the vertices and view 1 the indices right after them. With
    // 2400 vertex bytes and 600 index bytes, view 1 starts at 2400 and the buffer is 3000 bytes.
    // Vertex bytes are whole floats, so view 1 starts 4-aligned.
    return ",\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" + std::to_string(vertexLength) +
           ",\"byteStride\":" + std::string(compact ? "12" : "24") +
           ",\"target\":34962},{\"buffer\":0,\"byteOffset\":" + std::to_string(vertexLength) +
           ",\"byteLength\":" + std::to_string(indexLength) +
           ",\"target\":34963}],\"buffers\":[{\"byteLength\":" + std::to_string(vertexLength + indexLength) +
           "}]";
}

void GltfBuilder::writeGlb(std::ostream& out)
{
    // The JSON chunk: the shared parts, the nodes and, when any item has a
    // mesh, the accessors, the meshes, the views and the buffer; each piece
    // is written as it stands, without joining them first.
    const std::string head = sharedJson();
    const std::string nodesOpen = ",\"nodes\":[", accessorsOpen = "],\"accessors\":[",
                      meshesOpen = "],\"meshes\":[", close = "]", closeAll = "}";
    // With no mesh there are no accessors either, so the views and the buffer are left out and the
    // JSON ends after the nodes.
    const std::string views = meshCount_ > 0 ? viewsAndBufferJson() : std::string();
    std::vector<const std::string*> pieces = {&head, &nodesOpen, &nodes_};
    if (meshCount_ > 0)
        pieces.insert(pieces.end(), {&accessorsOpen, &accessors_, &meshesOpen, &meshes_});
    // close ends whichever array was opened last: the nodes or the meshes.
    pieces.insert(pieces.end(), {&close, &views, &closeAll});
    std::size_t jsonLength = 0;
    for (const std::string* p : pieces)
        jsonLength += p->size();
    // The JSON chunk is padded with spaces to a multiple of 4: 1001 bytes take 3.
    const std::size_t jsonPadding = (4 - jsonLength % 4) % 4;
    const std::size_t binary = vertexBytes_.size() + indexBytes_.size();
    const std::size_t binaryPadding = (4 - binary % 4) % 4;
    // The file header is 12 bytes and each chunk header 8. The binary chunk exists only when there
    // are bytes. JSON 1004 and binary 3000 give 12 + 8 + 1004 + 8 + 3000 = 4032.
    const std::size_t total =
        12 + 8 + jsonLength + jsonPadding + (binary > 0 ? 8 + binary + binaryPadding : 0);
    out.write("glTF", 4);
    putUint32(out, 2);
    putUint32(out, static_cast<std::uint32_t>(total));
    putUint32(out, static_cast<std::uint32_t>(jsonLength + jsonPadding));
    out.write("JSON", 4);
    for (const std::string* p : pieces)
        out.write(p->data(), static_cast<std::streamsize>(p->size()));
    // Only jsonPadding of the three spaces are written, 0 to 3.
    out.write("   ", static_cast<std::streamsize>(jsonPadding));
    if (binary == 0)
        return;
    putUint32(out, static_cast<std::uint32_t>(binary + binaryPadding));
    // The literal holds 'B', 'I', 'N', a zero byte and a terminator; only the first four bytes are
    // written, as the chunk type.
    out.write("BIN\0", 4);
    vertexBytes_.writeTo(out);
    indexBytes_.writeTo(out);
    // The binary chunk is padded with zero bytes to a multiple of 4.
    out.write("\0\0\0", static_cast<std::streamsize>(binaryPadding));
}
