// Packs shapes into one indexed vertex buffer and draws them instanced each frame. addShape queues
// a shape and reserves its range and instance list; upload expands every shape into scene
// vertices, merges repeats, records each shape's triangle and line index ranges and creates the
// GPU buffers. Each frame, callers clear and add instances, and draw writes all instances into one
// buffer and issues one call per shape and pass. release hands the GPU names back and forgets the
// shapes, so they must be added and uploaded again. The macro makes glext.h declare the buffer and
// vertex array functions used here.
#define GL_GLEXT_PROTOTYPES 1
#include "view/shape_batch.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace {

std::uint8_t channel(float c)
{
    return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Vertices held once and the indices that draw them: a shape's triangles
// share their corners, and a vertex drawn again from the indices is not
// worked out again.
struct IndexedVertices {
    std::vector<SceneVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Keyed by the vertex's 32 raw bytes, so only bit-identical vertices share an index; 0.0 and
    // -0.0 stay apart.
    std::map<std::array<std::uint32_t, 8>, std::uint32_t> known;

    void add(const std::vector<SceneVertex>& corners)
    {
        for (const SceneVertex& v : corners) {
            std::array<std::uint32_t, 8> key;
            std::memcpy(key.data(), &v, sizeof v);
            // The offered index is the vertex count, which is the index a new vertex gets; a
            // repeat keeps its earlier index.
            const auto [it, added] = known.try_emplace(key, static_cast<std::uint32_t>(vertices.size()));
            if (added)
                vertices.push_back(v);
            indices.push_back(it->second);
        }
    }
};

} // namespace

ShapeInstance shapeInstance(const double (&m)[16], const float (&colour)[4])
{
    ShapeInstance s{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            s.rows[r][c] = static_cast<float>(m[4 * c + r]);
    s.r = channel(colour[0]);
    s.g = channel(colour[1]);
    s.b = channel(colour[2]);
    s.a = channel(colour[3]);
    return s;
}

int ShapeBatch::addShape(const gli::Geometry& shape)
{
    pending.push_back(shape);
    // The range and the instance list grow with the shape, so addInstance can use its number
    // before upload.
    ranges.emplace_back();
    instances.emplace_back();
    return static_cast<int>(ranges.size()) - 1;
}

void ShapeBatch::upload()
{
    // Each shape's triangles, then its lines, so that either draws as one
    // range of indices.
    IndexedVertices all;
    std::vector<SceneVertex> corners;
    const auto addKind = [&](const gli::Geometry& shape, bool lines) {
        corners.clear();
        for (const gli::Run& run : shape.runs)
            if ((run.kind == gli::Kind::Lines) == lines) {
                const gli::Vertex* v = shape.vertices.data() + run.first;
                appendSceneVertices(corners, run.kind, v, v + run.count);
            }
        all.add(corners);
    };
    // Vertices are shared across all shapes, so each range holds offsets into one common index
    // list.
    for (std::size_t s = 0; s < pending.size(); ++s) {
        Range& range = ranges[s];
        range.trianglesFirst = static_cast<int>(all.indices.size());
        addKind(pending[s], false);
        range.triangles = static_cast<int>(all.indices.size()) - range.trianglesFirst;
        range.linesFirst = static_cast<int>(all.indices.size());
        addKind(pending[s], true);
        range.lines = static_cast<int>(all.indices.size()) - range.linesFirst;
    }
    pending.clear();
    // With nothing to draw, no GPU names are made, uploaded() stays false and draw returns early.
    if (all.indices.empty())
        return;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.vertices.size() * sizeof(SceneVertex)),
                 all.vertices.data(), GL_STATIC_DRAW);
    SceneProgram::describeVertices();
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.indices.size() * sizeof(std::uint32_t)),
                 all.indices.data(), GL_STATIC_DRAW);
    // Only named here; its data is replaced each frame in draw.
    glGenBuffers(1, &instanceBuffer);
    // The vertex array is unbound before the array buffer, and the element buffer binding stays
    // recorded in the vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ShapeBatch::release(std::vector<unsigned>& buffers, std::vector<unsigned>& arrays)
{
    for (unsigned b : {buffer, indexBuffer, instanceBuffer})
        if (b != 0)
            buffers.push_back(b);
    if (vertexArray != 0)
        arrays.push_back(vertexArray);
    // Zeroed so that uploaded() reports false and a second release hands nothing over twice.
    buffer = indexBuffer = instanceBuffer = vertexArray = 0;
    pending.clear();
    ranges.clear();
    instances.clear();
    instanceCount = 0;
}

void ShapeBatch::clearInstances()
{
    for (auto& list : instances)
        list.clear();
    instanceCount = 0;
}

void ShapeBatch::draw(unsigned triangles, unsigned lines, bool blendLines)
{
    if (vertexArray == 0 || instanceCount == 0)
        return;
    // All instances in one buffer, shape after shape.
    frame.clear();
    std::vector<std::size_t> offsets(instances.size());
    for (std::size_t s = 0; s < instances.size(); ++s) {
        // Byte offsets: a shape with 2 instances before it starts at 104 bytes.
        offsets[s] = frame.size() * sizeof(ShapeInstance);
        frame.insert(frame.end(), instances[s].begin(), instances[s].end());
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.size() * sizeof(ShapeInstance)), frame.data(),
                 GL_STREAM_DRAW);
    const auto drawPass = [&](bool linePass) {
        for (std::size_t s = 0; s < instances.size(); ++s) {
            const Range& r = ranges[s];
            const int count = linePass ? r.lines : r.triangles;
            if (instances[s].empty() || count == 0)
                continue;
            // Points the instance attributes at this shape's slice, so its instance 0 is its own
            // first instance.
            SceneProgram::describeInstances(offsets[s]);
            const auto first = static_cast<std::size_t>(linePass ? r.linesFirst : r.trianglesFirst);
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(first * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(instances[s].size()));
        }
    };
    // Faces are opaque: blending them would only cost time.
    const bool blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    glUseProgram(triangles);
    drawPass(false);
    if (blendLines)
        glEnable(GL_BLEND);
    glUseProgram(lines);
    // LEQUAL lets lines pass at exactly the depth of the faces they lie on; LESS is restored
    // after, matching initializeGL.
    glDepthFunc(GL_LEQUAL);
    drawPass(true);
    glDepthFunc(GL_LESS);
    // The caller's blend state is put back.
    blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}
