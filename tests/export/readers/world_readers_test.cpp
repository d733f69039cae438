// The worlds the program writes, read by real readers: tovrmlx3d (from
// view3dscene) for the VRML 2.0 and X3D files, the Khronos glTF-Validator for
// the glTF files. Every layout shipped with the program and every fixture is
// exported in the three formats, with every layer shown and the structures
// on, and once more with every track item hidden (in tunnels).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../support/file_text.h"
#include "../../support/temp_layout.h"
#include "face_sets.h"
#include "doc/document.h"
#include "export/world_export.h"

namespace fs = std::filesystem;

namespace {

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the command with standard output to `out` and standard error to
// `errors`; returns the exit status.
int run(const std::string& command, const std::string& out, const std::string& errors)
{
    const int w = std::system((command + " > " + shellQuoted(out) + " 2> " + shellQuoted(errors)).c_str());
    return WIFEXITED(w) ? WEXITSTATUS(w) : -1;
}

// The tovrmlx3d of view3dscene 4.2 reads a VRML 2.0 LOD's levels only by
// their X3D name "children"; the .wrl copy it reads has the one name swapped
// on the LOD lines, everything else as written.
std::string withLodChildren(const std::string& wrl)
{
    std::istringstream in(fileText(wrl));
    const std::string copy = wrl + ".lod.wrl";
    std::ofstream out(copy, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t lod = line.find("LOD {");
        const std::size_t level = lod == std::string::npos ? lod : line.find(" level [", lod);
        if (level != std::string::npos)
            line.replace(level, 8, " children [");
        out << line << "\n";
    }
    return copy;
}

// Every layout of the examples folder and of the fixtures (fuzz cases aside:
// they are broken on purpose).
std::vector<fs::path> layoutFiles()
{
    std::vector<fs::path> files;
    const fs::path fixtures(RAVLO_FIXTURES);
    for (const fs::path& dir : {fixtures, fixtures.parent_path().parent_path() / "examples"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".mrv")
                files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The layout with every track item's visible flag cleared: each writes its tunnel.
std::string everyTrackHidden(const std::string& text)
{
    std::istringstream lines(text);
    std::string hidden, line;
    const char* const trackKinds[] = {"STRAIGHT", "CURVE", "TURNTABLE", "TURNOUT",
                                      "JOINT",    "CORNU", "BEZIER"};
    while (std::getline(lines, line)) {
        for (const char* kind : trackKinds) {
            const std::size_t at = line.find(" HO 1");
            if (line.starts_with(std::string(kind) + " ") && at != std::string::npos)
                line.replace(at, 5, " HO 0");
        }
        hidden += line + "\n";
    }
    return hidden;
}

class WorldReaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ravlo-readers-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Loads the layout as the window shows it with every layer on and
    // "Draw Structures" checked, and exports it in the format.
    std::string exported(const std::string& layout, WorldFormat format, const std::string& name)
    {
        CRavloViewerDoc doc("/nonexistent-profile-folder");
        EXPECT_TRUE(doc.onOpenDocument(layout)) << layout;
        doc.drawStructures = true;
        doc.basePlaneLevel = doc.tables.bounds[2] - 0.2;
        for (auto& [layer, visible] : doc.tables.layerVisible)
            visible = true;
        const std::string target = (folder / name).string();
        const VrmlExportResult r = exportWorld(doc, target, layout, format, false);
        EXPECT_TRUE(r.ok) << r.error;
        return target;
    }

    // What tovrmlx3d said on standard error (nothing for a clean file).
    std::string vrmlReaderSays(const std::string& file)
    {
        const std::string errors = file + ".stderr";
        const int status = run("tovrmlx3d " + shellQuoted(file), "/dev/null", errors);
        return (status == 0 ? std::string() : "exit status " + std::to_string(status) + "\n") +
               fileText(errors);
    }

    // The validator's report when it found errors; empty when none.
    std::string gltfValidatorSays(const std::string& file)
    {
        const std::string report = file + ".report", errors = file + ".stderr";
        const std::string command =
            "NODE_PATH=" + shellQuoted(std::string(RAVLO_GLTF_VALIDATOR) + "/node_modules") + " node " +
            shellQuoted(RAVLO_VALIDATE_GLTF_JS) + " " + shellQuoted(file);
        const int status = run(command, report, errors);
        if (status == 0 && fileText(report).find("\"numErrors\": 0") != std::string::npos)
            return "";
        return "status " + std::to_string(status) + "\n" + fileText(report) + fileText(errors);
    }

    // Every face that a reader would fill as convex is convex.
    static void expectConcaveFacesDeclared(const std::string& world)
    {
        std::size_t faces = 0;
        EXPECT_EQ(concaveFacesNotDeclared(fileText(world), faces), std::vector<std::string>()) << world;
        EXPECT_GT(faces, 0u) << world;
    }

    void checkAllFormats(const std::string& layout)
    {
        SCOPED_TRACE(layout);
        const std::string wrl = exported(layout, WorldFormat::Vrml, "world.wrl");
        expectConcaveFacesDeclared(wrl);
        const bool hasLod = fileText(wrl).find("LOD {") != std::string::npos;
        // VRML 2.0 keeps its own name for the levels; X3D has only "children".
        EXPECT_EQ(fileText(wrl).find(" level [") != std::string::npos, hasLod);
        EXPECT_EQ(vrmlReaderSays(withLodChildren(wrl)), "");
        const std::string x3dv = exported(layout, WorldFormat::X3d, "world.x3dv");
        expectConcaveFacesDeclared(x3dv);
        EXPECT_TRUE(fileText(x3dv).starts_with("#X3D V3.3 utf8\nPROFILE Immersive\n"));
        EXPECT_EQ(fileText(x3dv).find(" level ["), std::string::npos);
        EXPECT_EQ(vrmlReaderSays(x3dv), "");
        const std::string glb = exported(layout, WorldFormat::Gltf, "world.glb");
        EXPECT_EQ(gltfValidatorSays(glb), "");
        // The web page's model, in its compact form with every layer.
        const std::string page = exported(layout, WorldFormat::WebPage, "world.html");
        const std::string model = (folder / "page-model.glb").string();
        std::ofstream(model, std::ios::binary) << pageModel(fileText(page));
        EXPECT_EQ(gltfValidatorSays(model), "");
    }

    // The bytes of the model a web page carries in Base64.
    static std::string pageModel(const std::string& html)
    {
        const std::string open = "id=\"layout-model\">";
        const std::size_t start = html.find(open);
        if (start == std::string::npos)
            return {};
        const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string bytes;
        unsigned value = 0;
        int bits = 0;
        for (std::size_t i = start + open.size(); i < html.size() && html[i] != '<' && html[i] != '='; ++i) {
            value = (value << 6) | static_cast<unsigned>(alphabet.find(html[i]));
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                bytes += static_cast<char>((value >> bits) & 0xFF);
            }
        }
        return bytes;
    }

    fs::path folder;
};

TEST_F(WorldReaders, ReadersAreThere)
{
    EXPECT_EQ(std::system("command -v tovrmlx3d > /dev/null"), 0)
        << "tovrmlx3d (view3dscene) is not installed";
    EXPECT_EQ(std::system("command -v node > /dev/null"), 0) << "node is not installed";
    EXPECT_TRUE(fs::exists(fs::path(RAVLO_GLTF_VALIDATOR) / "node_modules/gltf-validator/package.json"))
        << "run scripts/install-gltf-validator.sh " << RAVLO_GLTF_VALIDATOR;
}

TEST_F(WorldReaders, EveryLayoutFileInEveryFormat)
{
    const std::vector<fs::path> files = layoutFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
        checkAllFormats(file.string());
}

TEST_F(WorldReaders, EveryTrackKindInItsTunnel)
{
    for (const fs::path& file : layoutFiles()) {
        const TempLayout hidden(everyTrackHidden(fileText(file.string())));
        checkAllFormats(hidden.path());
    }
}

} // namespace
