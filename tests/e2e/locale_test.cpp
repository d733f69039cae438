// The real window in a decimal-comma locale (de_DE.UTF-8): the properties
// dialog and the VRML export show the same numbers as in the C locale.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "program_fixture.h"

namespace {

std::string commandOutput(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

// The environment of a German session. Where the system has no compiled
// de_DE.UTF-8, one is compiled into the folder and found through LOCPATH.
std::map<std::string, std::string> germanEnvironment(const std::string& folder)
{
    std::map<std::string, std::string> env{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}};
    if (commandOutput("locale -a 2>/dev/null").find("de_DE.utf8") == std::string::npos) {
        std::filesystem::create_directories(folder + "/locale");
        commandOutput("localedef -i de_DE -f UTF-8 '" + folder + "/locale/de_DE.UTF-8' 2>&1");
        env["LOCPATH"] = folder + "/locale";
    }
    return env;
}

std::string prefix(const std::map<std::string, std::string>& env)
{
    std::string text = "env";
    for (const auto& [name, value] : env)
        text += " " + name + "='" + value + "'";
    return text + " ";
}

// The export without the lines that name the output file and the time.
std::string exportBody(const std::string& path)
{
    std::ifstream in(path);
    std::string body, line;
    while (std::getline(in, line))
        if (line.find(" title ") != 0 && line.find("Created :") == std::string::npos)
            body += line + "\n";
    return body;
}

} // namespace

// The layout's scale with wider embankments than the built-in "N": the
// numbers have decimals, as a user writes them.
const char* const kWideN =
    "# scale gauge rail-height rail-width embankment...\nN 9 1.8 0.8 4.5 40.5 60.5 32 41\n";

class GermanLocale : public ProgramTest {
protected:
    struct Seen {
        QImage view;
        QImage properties;
    };

    // The fitted view (with its height labels) and the properties dialog of
    // the straight T1, as pictures.
    Seen look(const std::map<std::string, std::string>& env)
    {
        Seen seen;
        startOn(kJunctionLayout, env);
        if (HasFatalFailure())
            return seen;
        seen.view = viewPicture();
        const QPoint onTrack = straightMiddle(seen.view, view);
        session.mouseMove(onTrack.x(), onTrack.y());
        session.doubleClick(E2eSession::Right);
        const unsigned long dialog = session.waitForWindow("^T1 Straight Track$");
        EXPECT_NE(dialog, 0UL) << "no properties dialog; program " << session.exitStatus();
        if (dialog == 0)
            return seen;
        session.settle(400);
        seen.properties = session.screenshot(dialog);
        session.activate(dialog);
        session.key("Return");
        session.waitForNoWindow("^T1 Straight Track$");
        return seen;
    }
};

TEST_F(GermanLocale, ConfigurationViewPropertiesAndExportReadAndShowNumbersAsInTheCLocale)
{
    ASSERT_TRUE(session.ok());
    const auto german = germanEnvironment(session.folder());
    ASSERT_EQ(commandOutput(prefix(german) + "printf '%.1f' 0"), "0,0") << "de_DE.UTF-8 is not available";

    // A copy of the program with a RavloViewer.cfg beside it.
    const std::filesystem::path folder = session.folder() + "/program";
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / "ravloviewer";
    std::filesystem::copy_file(session.programPath(), program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::ofstream(folder / "RavloViewer.cfg") << kWideN;
    session.setProgram(program.string());

    const Seen inC = look({{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}});
    ASSERT_FALSE(inC.properties.isNull());
    session.stopProgram();
    const Seen inGerman = look(german);
    ASSERT_FALSE(inGerman.properties.isNull());
    ASSERT_NO_FATAL_FAILURE(expectAlive("the properties dialog in de_DE.UTF-8"));
    // The embankments' widths from the configuration and the height labels
    // ("0.0") of the track ends look the same.
    EXPECT_TRUE(inGerman.view == inC.view) << "the view differs in de_DE.UTF-8";
    EXPECT_TRUE(inGerman.properties == inC.properties) << "the properties dialog differs in de_DE.UTF-8";

    // File > Export VRML, the third item of the File menu, into a file named
    // in the save dialog.
    const std::string exported = session.folder() + "/german.wrl";
    chooseMenuItem("f", 2);
    const unsigned long save = session.waitForWindow("^Save VRML File As$");
    ASSERT_NE(save, 0UL) << "no save dialog";
    session.activate(save);
    session.type(exported);
    session.key("Return");
    ASSERT_TRUE(E2eSession::waitUntil([&] { return std::filesystem::exists(exported); }))
        << "nothing exported";
    session.settle(500);
    ASSERT_NO_FATAL_FAILURE(expectAlive("the export in de_DE.UTF-8"));

    const std::string reference = session.folder() + "/c.wrl";
    ASSERT_EQ(std::system(("env LC_ALL=C '" + program.string() + "' --export-vrml '" + reference + "' '" +
                           layoutPath + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    const std::string body = exportBody(exported);
    const std::string expected = exportBody(reference);
    EXPECT_GT(body.size(), 1000u);
    if (body != expected) {
        std::size_t at = 0;
        while (at < body.size() && at < expected.size() && body[at] == expected[at])
            ++at;
        const std::size_t line = body.rfind('\n', at) == std::string::npos ? 0 : body.rfind('\n', at) + 1;
        ADD_FAILURE() << "the export differs from the C locale's from: " << body.substr(line, 120)
                      << "\ninstead of: " << expected.substr(line, 120);
    }
}
