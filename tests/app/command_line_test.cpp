// The command line as a script meets it: the help text lists every mode, and
// a mistake gives one line on standard error and exit status 2.
#include <cctype>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/command_run.h"
#include "../support/temp_layout.h"

namespace {

std::string errorText(const std::string& path)
{
    // Reads the whole file in which a run left its standard error.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CommandLine, HelpListsEveryModeAndOption)
{
    const CommandRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    // Each text must appear somewhere in the help, so the order of the modes is not checked.
    for (const char* text :
         {"--check LAYOUT", "--report LAYOUT [--inch|--cm]", "--export-vrml OUT.wrl LAYOUT",
          "--render OUT.png [--size WxH] [--view VIEW] LAYOUT", "--size <WxH>",
          "--view <top|oblique|front|side>", "--thumbnail LAYOUT OUT.png SIZE",
          "--export OUT.wrl|OUT.x3dv|OUT.glb|OUT.html [--structures] LAYOUT", "--structures",
          "--render OUT.png --ride T12 [--at INCHES] LAYOUT", "--at <INCHES>", "--inch", "--cm", "--version",
          "-h, --help"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    EXPECT_EQ(help.out.find("-platform"), std::string::npos) << "the toolkit's options stay out of the help";
    // The short and long forms print the same help.
    EXPECT_EQ(runProgram("-h").out, help.out);
}

// The arguments of one mistaken command, and the message expected after the "ravloviewer: "
// prefix.
struct BadCommand {
    const char* args;
    const char* error;
};

class BadCommandLine : public testing::TestWithParam<BadCommand> {};

TEST_P(BadCommandLine, OneLineOnStandardErrorAndExit2)
{
    // Standard error goes to this file in the test's temporary folder and is read back after the
    // run.
    const std::string errors = testing::TempDir() + "command_line_errors.txt";
    const CommandRun r = runProgram(GetParam().args, errors);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "") << "nothing on standard output";
    const std::string e = errorText(errors);
    // An exact match: prefix, message and one newline, so a second line of errors fails.
    EXPECT_EQ(e, std::string("ravloviewer: ") + GetParam().error + "\n");
}

// The a.mrv these cases name need not exist: the message expected is the option's, not one about
// opening the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(
        BadCommand{"--bogus", "Unknown option 'bogus'."},
        BadCommand{"--check a.mrv --frobnicate", "Unknown option 'frobnicate'."},
        BadCommand{"--export-vrml", "Missing value after '--export-vrml'."},
        BadCommand{"--render", "Missing value after '--render'."},
        BadCommand{"--render out.png --size", "Missing value after '--size'."},
        BadCommand{"--render out.png --size 12 a.mrv", "--size needs WIDTHxHEIGHT"},
        BadCommand{"--render out.png --ride X12 a.mrv", "--ride needs an item number such as T12"},
        BadCommand{"--check a.mrv --ride T1", "--ride draws a picture: it needs --render"},
        BadCommand{"--render out.png --at 3 a.mrv", "--at needs --ride"},
        BadCommand{"--render out.png --ride T1 --at far a.mrv", "--at needs a distance in inches"},
        BadCommand{"--render out.png --view isometric a.mrv", "--view needs top, oblique, front or side"},
        BadCommand{"--render out.png --view", "Missing value after '--view'."},
        BadCommand{"--thumbnail a.mrv out.png", "--thumbnail needs LAYOUT OUT.png SIZE (1 to 4096 pixels)"},
        BadCommand{"--thumbnail a.mrv out.png 0", "--thumbnail needs LAYOUT OUT.png SIZE (1 to 4096 pixels)"},
        BadCommand{"--thumbnail a.mrv out.png big",
                   "--thumbnail needs LAYOUT OUT.png SIZE (1 to 4096 pixels)"},
        BadCommand{"--check", "no layout named"},
        BadCommand{"--check a.mrv b.mrv", "more than one layout named"}),
    // Named by their words, so that a failing case says which it is.
    [](const testing::TestParamInfo<BadCommand>& info) {
        // Builds the case's name from its arguments, for example "--render out.png --size", the
        // case at index 4, becomes "__render_out_png___size_4".
        std::string name;
        for (const char* c = info.param.args; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        // The index keeps apart cases whose arguments would give the same name.
        return name + "_" + std::to_string(info.index);
    });

TEST(CommandLine, HeadlessModesNeedNoDisplay)
{
    TempLayout f("LAYERS 0 1 0 0 1 0 0 0 0 \"Main\"\n"
                 "STRAIGHT 1 0 0 0 0 N 1\n\tE 0 0 270\n\tE 10 0 90\n\tEND$SEGS\n");
    for (const std::string mode : {"--check ", "--report "}) {
        // env -u removes both display variables for the child alone, and 2>&1 folds standard error
        // into the text read back.
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RAVLO_EXE) + " " + mode + f.path() + " 2>&1";
        FILE* p = ::popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        // pclose gives a wait status, so WIFEXITED and WEXITSTATUS are needed to read the exit
        // code from it.
        const int w = ::pclose(p);
        EXPECT_TRUE(WIFEXITED(w) && WEXITSTATUS(w) == 0) << mode << out;
        // Neither mode may complain about a missing display, on standard output or on standard
        // error.
        EXPECT_EQ(out.find("display"), std::string::npos) << mode << out;
    }
}

TEST(CommandLine, ToolkitOptionsAreLeftToTheWindow)
{
    TempLayout f("LAYERS 0 1 0 0 1 0 0 0 0 \"Main\"\n"
                 "STRAIGHT 1 0 0 0 0 N 1\n\tE 0 0 270\n\tE 10 0 90\n\tEND$SEGS\n");
    // Taken for the window's options, they do not make a second layout.
    const CommandRun r = runProgram("--check " + f.path() + " -style fusion -reverse");
    // Status 0: "-style fusion" and "-reverse" were neither taken as a second layout nor refused
    // as unknown options.
    EXPECT_EQ(r.status, 0);
}

} // namespace
