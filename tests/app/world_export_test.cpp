// --export, --structures and File > Export: the format follows the file name,
// structures come with --structures, and the command line writes the same
// world as the window (tunnel walls included).
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "../support/command_run.h"
#include "../support/file_text.h"
#include "../support/temp_layout.h"
#include "../ui/frame_fixture.h"
#include "../ui/modal_helper.h"
#include "ui/export_menu.h"

namespace fs = std::filesystem;

namespace {

// A tunnel (a hidden straight) joined to a visible curve, and a structure.
const char* const TunnelAndShed = "LAYERS 0 1 0 0 8421504 0 0 0 0 Main\n"
                                  "STRAIGHT 1 0 0 0 0 HO 0\nE 0 0 270\nT 2 20 0 90\nEND\n"
                                  "CURVE 2 0 0 0 0 HO 1 20 10 0 10 0\nT 1 20 0 270\nE 30 10 0\nEND\n"
                                  "STRUCTURE 3 0 0 0 0 HO 1 5.0 5.0 0 0 \"Shed\"\n"
                                  "L 255 0 0 0 0 4 0 0\nEND\n";

// Fixture for command-line runs. SetUp makes a fresh temporary folder for each test's output
// files, and TearDown removes it. layout holds the TunnelAndShed text, and its path is handed to
// the program.
class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ravlo-export-cmd-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX inside pattern's own buffer and returns null on
        // failure. The ASSERT then stops the test before anything is written.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload reports a failed removal in ec instead of throwing during
        // teardown.
        fs::remove_all(folder, ec);
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
    TempLayout layout{TunnelAndShed};
};

struct FormatCase {
    const char* file;
    const char* starts;
};

TEST_F(ExportCommand, FormatFollowsTheExtension)
{
    // "W.GLB" and "w.WRL" show that extensions match regardless of case. A binary glTF file starts
    // with the four bytes "glTF".
    const FormatCase cases[] = {{"w.wrl", "#VRML V2.0 utf8\n"},
                                {"w.x3dv", "#X3D V3.3 utf8\nPROFILE Immersive\n"},
                                {"W.GLB", "glTF"},
                                {"w.html", "<!DOCTYPE html>\n"},
                                {"w.WRL", "#VRML V2.0 utf8\n"}};
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.file);
        const CommandRun r = runProgram("--export " + path(c.file) + " " + layout.path());
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(fileText(path(c.file)).starts_with(c.starts));
    }
}

TEST_F(ExportCommand, UnknownExtensionIsOneLineAndStatusTwo)
{
    // "w" has no extension. "w.wrl.txt" shows that only the last extension counts.
    for (const char* name : {"w.obj", "w", "w.wrl.txt"}) {
        SCOPED_TRACE(name);
        const std::string errors = path("errors.txt");
        const CommandRun r = runProgram("--export " + path(name) + " " + layout.path(), errors);
        EXPECT_EQ(r.status, 2);
        const std::string text = fileText(errors);
        EXPECT_NE(text.find(".wrl, .x3dv, .glb or .html"), std::string::npos) << text;
        // Exactly one newline makes the message a single line, and no output file may be left
        // behind.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_FALSE(fs::exists(path(name)));
    }
}

TEST_F(ExportCommand, StructuresOnlyWithTheOption)
{
    // Both export options must honour --structures. The two file names are reused and overwritten
    // in each round.
    for (const char* mode : {"--export", "--export-vrml"}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(runProgram(std::string(mode) + " " + path("plain.wrl") + " " + layout.path()).status, 0);
        ASSERT_EQ(
            runProgram(std::string(mode) + " " + path("shed.wrl") + " --structures " + layout.path()).status,
            0);
        EXPECT_EQ(fileText(path("plain.wrl")).find(") Structure Shed"), std::string::npos);
        EXPECT_NE(fileText(path("shed.wrl")).find(") Structure Shed"), std::string::npos);
    }
    // In the glTF, the structure shows up as the quoted name "T3 Structure" among the file's
    // bytes.
    ASSERT_EQ(runProgram("--export " + path("shed.glb") + " --structures " + layout.path()).status, 0);
    EXPECT_NE(fileText(path("shed.glb")).find("\"T3 Structure\""), std::string::npos);
}

// The structure is a blue line of 4 inches (colour 255): drawn only with
// --structures.
TEST_F(ExportCommand, RenderDrawsStructuresWithTheOption)
{
    // Both images are 320x200, so they can be compared pixel by pixel.
    ASSERT_EQ(runProgram("--render " + path("plain.png") + " --size 320x200 " + layout.path()).status, 0);
    ASSERT_EQ(
        runProgram("--render " + path("shed.png") + " --size 320x200 --structures " + layout.path()).status,
        0);
    const QImage plain(QString::fromStdString(path("plain.png")));
    const QImage shed(QString::fromStdString(path("shed.png")));
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(plain.size(), shed.size());
    // A pixel counts when it changed between the two images and is strongly blue in the second
    // (blue above 150, red below 100). More than 5 such pixels are required.
    int bluer = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != shed.pixel(x, y) && qBlue(shed.pixel(x, y)) > 150 &&
                qRed(shed.pixel(x, y)) < 100)
                ++bluer;
    EXPECT_GT(bluer, 5);
}

// The world without its two lines that name the file and the time.
std::string withoutStamp(const std::string& text)
{
    // Lines are matched with their exact leading blanks. Only the " title " line and the "
    // \"Created : " line are dropped, and all others are kept in order.
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line))
        if (!line.starts_with(" title ") && !line.starts_with("  \"Created : "))
            out += line + "\n";
    return out;
}

// The faces of the HIDDEN shape: the roof's and one of four points per wall.
std::vector<int> hiddenFaceSizes(const std::string& world)
{
    // 12 is the length of "coordIndex [". The list read is the first one after the first HIDDEN
    // appearance and runs up to the next ']'.
    const std::size_t shape = world.find("appearance USE HIDDEN");
    const std::size_t list = world.find("coordIndex [", shape);
    std::istringstream in(world.substr(list + 12, world.find(']', list) - list - 12));
    std::vector<int> sizes;
    int count = 0;
    // Each -1 closes a face, and the indices before it give its size: "0 1 2 3 -1 4 5 6 -1" gives
    // {4, 3}. Indices after the last -1 are not counted. Reading stops at the first token that is
    // not a number.
    for (long i; in >> i;) {
        if (i == -1) {
            sizes.push_back(count);
            count = 0;
        } else
            ++count;
    }
    return sizes;
}

using WindowExport = FrameTest;

// For each format, the menu exports the open layout, and the command line then exports the same
// plan file, so the two files can be compared.
TEST_F(WindowExport, CommandLineWritesTheSameWorldAsTheWindow)
{
    const QString plan = writeLayout("plan.mrv", TunnelAndShed);
    ASSERT_TRUE(frame->openLayout(plan));
    auto* menu = frame->findChild<ExportMenu*>();
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"world.wrl", "world.x3dv", "world.glb", "world.html"}) {
        SCOPED_TRACE(name);
        const std::string window = files.filePath(QString("window-") + name).toStdString();
        const std::string command = files.filePath(QString("command-") + name).toStdString();
        const WorldFormat format = *worldFormatOf(name);
        ASSERT_TRUE(menu->exportTo(format, QString::fromStdString(window)));
        ASSERT_EQ(runProgram("--export " + command + " " + plan.toStdString()).status, 0);
        // glTF and web page outputs must match byte for byte. VRML and X3D outputs are compared
        // without the file-name and time lines.
        if (format == WorldFormat::Gltf || format == WorldFormat::WebPage) {
            EXPECT_EQ(fileText(window), fileText(command));
            continue;
        }
        const std::string fromWindow = fileText(window);
        EXPECT_EQ(withoutStamp(fromWindow), withoutStamp(fileText(command)));
        const std::vector<int> faces = hiddenFaceSizes(fromWindow);
        // Four-index faces in the HIDDEN shape are the tunnel walls.
        EXPECT_GT(std::count(faces.begin(), faces.end(), 4), 0) << "the tunnel has walls";
    }
}

// The Export submenu must come right after "Export VRML" and list .wrl, .x3dv, .glb and the web
// page, in that order.
TEST_F(WindowExport, MenuOffersTheFourFormatsBesideExportVrml)
{
    QMenu* file = frame->menu("&File");
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* a : file->actions())
        texts << a->text();
    const int vrml = texts.indexOf("Export VRML");
    ASSERT_GE(vrml, 0);
    ASSERT_LT(vrml + 1, texts.size());
    EXPECT_EQ(texts[vrml + 1], "Export");
    QMenu* sub = file->actions()[vrml + 1]->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 4);
    EXPECT_TRUE(sub->actions()[0]->text().contains(".wrl"));
    EXPECT_TRUE(sub->actions()[1]->text().contains(".x3dv"));
    EXPECT_TRUE(sub->actions()[2]->text().contains(".glb"));
    EXPECT_EQ(sub->actions()[3]->text(), "Web page (.html)...");
}

TEST_F(WindowExport, DialogSuggestsTheLayoutsName)
{
    // Only the last extension is replaced, so yard.v2.mrv becomes yard.v2.x3dv. With no layout
    // path, the name falls back to Layout with the format's extension.
    EXPECT_EQ(ExportMenu::suggestedPath("/plans/yard.mrv", WorldFormat::Gltf), "/plans/yard.glb");
    EXPECT_EQ(ExportMenu::suggestedPath("/plans/yard.v2.mrv", WorldFormat::X3d), "/plans/yard.v2.x3dv");
    EXPECT_TRUE(ExportMenu::suggestedPath("", WorldFormat::Vrml).endsWith("/Layout.wrl"));
    EXPECT_EQ(ExportMenu::suggestedPath("/plans/yard.mrv", WorldFormat::WebPage), "/plans/yard.html");

    const QString plan = writeLayout("yard.mrv", TunnelAndShed);
    ASSERT_TRUE(frame->openLayout(plan));
    QString suggested;
    // Records the first selected file of a file dialog, then closes every modal it sees, whether
    // or not it is a file dialog.
    ModalWatcher watcher([&suggested](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            suggested = dialog->selectedFiles().value(0);
        modal->close();
    });
    frame->findChild<ExportMenu*>()->exportAs(WorldFormat::Gltf);
    EXPECT_EQ(QFileInfo(suggested).fileName(), "yard.glb");
    // The suggestion is the layout's base name with .glb, in the layout's own folder.
    EXPECT_EQ(QFileInfo(suggested).absolutePath(), QFileInfo(plan).absolutePath());
}

TEST_F(WindowExport, StatusBarSaysWhereOrABoxSaysWhyNot)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("plan.mrv", TunnelAndShed)));
    auto* menu = frame->findChild<ExportMenu*>();
    const QString target = files.filePath("out.x3dv");
    ASSERT_TRUE(menu->exportTo(WorldFormat::X3d, target));
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Exported to " + target);

    QString message;
    ModalWatcher watcher([&message](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            message = box->text();
        modal->close();
    });
    // The parent folders do not exist, so writing fails. exportTo returns false, the message box
    // names the path, and the status bar stays empty.
    const QString impossible = files.filePath("no/such/folder/out.glb");
    EXPECT_FALSE(menu->exportTo(WorldFormat::Gltf, impossible));
    EXPECT_TRUE(message.contains(impossible)) << message.toStdString();
    EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
}

} // namespace
