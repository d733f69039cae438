// The glTF world read back with tinygltf: one node per written item named by
// its properties title, its number and layer in extras; metres and y up;
// materials in the VRML appearances' colours; hidden layers left out.
#include <gtest/gtest.h>

#include <sstream>
#include <tiny_gltf.h>

#include "../support/temp_layout.h"
#include "doc/document.h"
#include "export/gltf_export.h"

namespace {

// A straight of 10 inches along x at height 1 on layer 0, a hidden straight
// (a tunnel) on layer 0, a straight on the hidden layer 2, a structure with a
// thin line on layer 0.
const char* const Layout = "LAYERS 0 1 0 0 16711680 0 0 0 0 Main\n"
                           "LAYERS 2 0 0 0 255 0 0 0 0 Off\n"
                           "STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270 9 0 0 1\nE 10 0 90 9 0 0 1\nEND\n"
                           "STRAIGHT 2 0 0 0 0 HO 0\nE 0 20 270\nE 10 20 90\nEND\n"
                           "STRAIGHT 3 2 0 0 0 HO 1\nE 0 40 270\nE 10 40 90\nEND\n"
                           "STRUCTURE 4 0 0 0 0 HO 1 1.0 2.0 0 0 \"Shed\"\nL 65280 0 0 0 0 4 0 0\nEND\n";

// The model read back, with the loader's error text, which stays empty when loading succeeds.
struct Loaded {
    tinygltf::Model model;
    std::string errors;
};

// Writes the world into memory as one binary glTF stream and parses it with LoadBinaryFromMemory;
// warnings are dropped. A failure without a message still leaves errors non-empty, so tests that
// compare errors with an empty string notice it.
Loaded exportAndLoad(CRavloViewerDoc& doc, bool byLayer)
{
    std::ostringstream out;
    writeGltfWorld(out, doc, byLayer);
    const std::string bytes = out.str();
    Loaded l;
    std::string warnings;
    tinygltf::TinyGLTF loader;
    const bool ok = loader.LoadBinaryFromMemory(&l.model, &l.errors, &warnings,
                                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<unsigned>(bytes.size()));
    if (!ok && l.errors.empty())
        l.errors = "not loaded";
    return l;
}

// Returns the first node with that name anywhere in the model, or null when no node has it.
const tinygltf::Node* nodeNamed(const tinygltf::Model& m, const std::string& name)
{
    for (const tinygltf::Node& n : m.nodes)
        if (n.name == name)
            return &n;
    return nullptr;
}

// The smallest and largest position of the node's mesh, per axis.
std::pair<std::vector<double>, std::vector<double>> extent(const tinygltf::Model& m, const tinygltf::Node& n)
{
    // glTF requires min and max on every POSITION accessor, so the first primitive's bounds are
    // taken for the node; any other primitives of the mesh are not looked at.
    const tinygltf::Accessor& a = m.accessors[m.meshes[n.mesh].primitives[0].attributes.at("POSITION")];
    return {a.minValues, a.maxValues};
}

// Gives one name per primitive, in primitive order, so a material used twice appears twice.
std::vector<std::string> materialNames(const tinygltf::Model& m, const tinygltf::Node& n)
{
    std::vector<std::string> names;
    for (const tinygltf::Primitive& p : m.meshes[n.mesh].primitives)
        names.push_back(m.materials[p.material].name);
    return names;
}

// Each test opens the layout from a temporary file, with a profile folder that does not exist. The
// base plane is turned off so the nodes come only from the layout.
class GltfWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.onOpenDocument(layout.path()));
        doc.showBasePlane = false;
    }
    TempLayout layout{Layout};
    CRavloViewerDoc doc{"/nonexistent-profile-folder"};
};

TEST_F(GltfWorld, OneNamedNodePerItemOfAShownLayer)
{
    doc.drawStructures = true;
    const Loaded l = exportAndLoad(doc, false);
    ASSERT_EQ(l.errors, "");
    ASSERT_EQ(l.model.scenes.size(), 1u);
    // Only the scene's root nodes are listed. T3 lies on layer 2, which is hidden, so it is
    // missing. T2, a hidden track on a shown layer, stays. The shed appears because drawStructures
    // is set.
    std::vector<std::string> names;
    for (int i : l.model.scenes[0].nodes)
        names.push_back(l.model.nodes[i].name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Fit", "T1 Straight Track", "T2 Straight Track",
                                               "T4 Structure", "Track ends"}));
    const tinygltf::Node* t1 = nodeNamed(l.model, "T1 Straight Track");
    ASSERT_NE(t1, nullptr);
    // The item's number and layer are carried in the node's extras as numbers.
    EXPECT_EQ(t1->extras.Get("number").GetNumberAsInt(), 1);
    EXPECT_EQ(t1->extras.Get("layer").GetNumberAsInt(), 0);
}

// Four open ends on shown layers: four buffer stops with their red beams.
TEST_F(GltfWorld, BufferStopsAtOpenEnds)
{
    // T1 and T2 on layer 0 have two open ends each, four in all; T3's ends lie on the hidden
    // layer.
    const Loaded l = exportAndLoad(doc, false);
    const tinygltf::Node* ends = nodeNamed(l.model, "Track ends");
    ASSERT_TRUE(ends && ends->mesh >= 0);
    const auto names = materialNames(l.model, *ends);
    for (const char* name : {"TRACK_END", "RAIL", "BUMPER"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // Each stop's bumper is a box: 4 stops × 6 faces × 2 triangles × 3 indices gives 144 indices
    // in the BUMPER primitive.
    for (const tinygltf::Primitive& p : l.model.meshes[ends->mesh].primitives)
        if (l.model.materials[p.material].name == "BUMPER")
            EXPECT_EQ(l.model.accessors[p.indices].count, 4u * 6 * 2 * 3) << "a box of 12 triangles per stop";
}

TEST_F(GltfWorld, StructuresOnlyWhenShown)
{
    // drawStructures is left as the freshly opened document has it, and with that setting the shed
    // is not written.
    const Loaded l = exportAndLoad(doc, false);
    EXPECT_EQ(nodeNamed(l.model, "T4 Structure"), nullptr);
}

// The 10-inch straight runs along x: 0.254 m long in glTF x; its rail tops at
// height 1 inch are 0.0254 m up in y; the plan's y becomes -z.
TEST_F(GltfWorld, MetresWithYUp)
{
    const Loaded l = exportAndLoad(doc, false);
    const tinygltf::Node* t1 = nodeNamed(l.model, "T1 Straight Track");
    ASSERT_TRUE(t1 && t1->mesh >= 0);
    // 10 inches × 0.0254 = 0.254 m along x, starting at x = 0; the rail tops at height 1 inch give
    // y = 0.0254.
    const auto [low, high] = extent(l.model, *t1);
    EXPECT_NEAR(low[0], 0.0, 1e-4);
    EXPECT_NEAR(high[0], 0.254, 1e-4);
    EXPECT_NEAR(high[1], 0.0254, 1e-4);
    // The spread in z is the track's width across its run, well under 0.1 m at HO scale.
    EXPECT_LT(high[2] - low[2], 0.1) << "a track of HO width, across x";
    const tinygltf::Node* t2 = nodeNamed(l.model, "T2 Straight Track");
    ASSERT_TRUE(t2 && t2->mesh >= 0);
    // T2 lies at plan y = 20, so its middle in z should be -20 × 0.0254 = -0.508 m, within 1 cm.
    EXPECT_NEAR((extent(l.model, *t2).first[2] + extent(l.model, *t2).second[2]) / 2, -20 * 0.0254, 0.01);
}

TEST_F(GltfWorld, MaterialsOfTheAppearances)
{
    const Loaded l = exportAndLoad(doc, false);
    const tinygltf::Node* t1 = nodeNamed(l.model, "T1 Straight Track");
    const tinygltf::Node* t2 = nodeNamed(l.model, "T2 Straight Track");
    ASSERT_TRUE(t1 && t2);
    const auto names1 = materialNames(l.model, *t1);
    EXPECT_NE(std::find(names1.begin(), names1.end(), "RAIL"), names1.end());
    EXPECT_NE(std::find(names1.begin(), names1.end(), "TRACK_EMBANKMENT"), names1.end());
    // T1 is drawn as ordinary track with rails and embankment; only T2, the tunnel, uses the
    // HIDDEN material.
    EXPECT_EQ(std::find(names1.begin(), names1.end(), "HIDDEN"), names1.end());
    const auto names2 = materialNames(l.model, *t2);
    EXPECT_NE(std::find(names2.begin(), names2.end(), "HIDDEN"), names2.end()) << "the tunnel";
    // Materials are checked by name across the whole model. RAIL must equal (0.4, 0.4, 0.5, 1)
    // within 1e-6. HIDDEN must use blending with an alpha below 1.
    for (const tinygltf::Material& m : l.model.materials) {
        if (m.name == "RAIL") {
            const std::vector<double> rail{0.4, 0.4, 0.5, 1};
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(m.pbrMetallicRoughness.baseColorFactor.at(i), rail[i], 1e-6);
        }
        if (m.name == "HIDDEN") {
            EXPECT_EQ(m.alphaMode, "BLEND");
            EXPECT_LT(m.pbrMetallicRoughness.baseColorFactor[3], 1.0);
        }
    }
}

TEST_F(GltfWorld, EmbankmentInTheLayerColourWhenColouredByLayer)
{
    // With byLayer set, T1's embankment takes the layer's colour instead of TRACK_EMBANKMENT. The
    // colour vector must equal (1, 0, 0, 1) exactly, component by component.
    const Loaded l = exportAndLoad(doc, true);
    const tinygltf::Node* t1 = nodeNamed(l.model, "T1 Straight Track");
    ASSERT_TRUE(t1);
    bool red = false;
    for (const tinygltf::Primitive& p : l.model.meshes[t1->mesh].primitives) {
        const tinygltf::Material& m = l.model.materials[p.material];
        EXPECT_NE(m.name, "TRACK_EMBANKMENT");
        red = red || m.pbrMetallicRoughness.baseColorFactor == std::vector<double>{1, 0, 0, 1};
    }
    EXPECT_TRUE(red) << "layer 0 is red (16711680)";
}

// Every normal is of unit length, every index names a vertex of its item.
TEST_F(GltfWorld, NormalsAndIndicesHold)
{
    // Structures are turned on, so the check also covers the shed's faces.
    doc.drawStructures = true;
    const Loaded l = exportAndLoad(doc, false);
    ASSERT_EQ(l.errors, "");
    const std::vector<unsigned char>& data = l.model.buffers.at(0).data;
    std::size_t normalsSeen = 0, indicesSeen = 0;
    for (const tinygltf::Mesh& mesh : l.model.meshes)
        for (const tinygltf::Primitive& p : mesh.primitives) {
            // Every primitive is expected to have NORMAL and indices; at() throws when NORMAL is
            // missing, which fails the test.
            const tinygltf::Accessor& normals = l.model.accessors[p.attributes.at("NORMAL")];
            const tinygltf::BufferView& view = l.model.bufferViews[normals.bufferView];
            // A byteStride of 0 means the normals are tightly packed: three 4-byte floats each.
            const std::size_t stride = view.byteStride ? view.byteStride : 3 * sizeof(float);
            for (std::size_t i = 0; i < normals.count; ++i) {
                float n[3];
                // memcpy reads the floats whatever the alignment of the buffer's bytes.
                std::memcpy(n, &data[view.byteOffset + normals.byteOffset + i * stride], sizeof n);
                EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-4);
                ++normalsSeen;
            }
            const tinygltf::Accessor& indices = l.model.accessors[p.indices];
            const tinygltf::BufferView& iview = l.model.bufferViews[indices.bufferView];
            // The reads below assume 4-byte indices, so any other component type stops the test
            // here.
            ASSERT_EQ(indices.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
            for (std::size_t i = 0; i < indices.count; ++i) {
                std::uint32_t k;
                std::memcpy(&k, &data[iview.byteOffset + indices.byteOffset + 4 * i], 4);
                // All attributes of a glTF primitive share one count, so the normal count is the
                // primitive's vertex count and each index must be below it.
                EXPECT_LT(k, normals.count);
                ++indicesSeen;
            }
        }
    // Rails, embankments, the tunnel, the structure and the end markers.
    EXPECT_GT(normalsSeen, 100u);
    EXPECT_GT(indicesSeen, 100u);
}

TEST(GltfWorldEmpty, AnEmptyLayoutIsAValidFileWithItsCamera)
{
    // An empty document with default settings except that the base plane is off.
    CRavloViewerDoc doc("/nonexistent-profile-folder");
    doc.showBasePlane = false;
    const Loaded l = exportAndLoad(doc, false);
    EXPECT_EQ(l.errors, "");
    // Only the Fit node and a Track ends node remain; with no items there are no open ends, so
    // Track ends has no mesh.
    ASSERT_EQ(l.model.nodes.size(), 2u);
    EXPECT_EQ(l.model.nodes[0].name, "Fit");
    EXPECT_EQ(l.model.nodes[1].name, "Track ends");
    EXPECT_EQ(l.model.nodes[1].mesh, -1);
}

} // namespace
