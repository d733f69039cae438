// --check-plan as a script would use it: JSON on standard output with the
// problems and a summary, and the exit status telling whether there were any.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/command_run.h"
#include "../support/temp_layout.h"

namespace {

using Json = nlohmann::json;

const std::string realistic = std::string(RAVLO_FIXTURES) + "/../../examples/realistic_layout.mrv";

// Two level straights crossing 3.5 in apart in HO: one clearance problem
// (22 ft / 87.1 + 1 in = 4.031 in).
const char* const crossing =
    "LAYERS 0 1 0 0 1 0 0 0 0 \"Main\"\n"
    "STRAIGHT 1 0 0 0 0 HO 1\n\tE 0 0 270 9 0 0 0\n\tE 20 0 90 9 0 0 0\n\tEND\n"
    "STRAIGHT 2 0 0 0 0 HO 1\n\tE 10 -10 180 9 0 0 3.5\n\tE 10 10 0 9 0 0 3.5\n\tEND\n";

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CheckPlanMode, ProblemsAndSummaryAsJson)
{
    TempLayout f(crossing);
    const CommandRun r = runProgram("--check-plan --inch " + f.path());
    // Status 1 means at least one problem was found; the JSON is printed on standard output all
    // the same.
    ASSERT_EQ(r.status, 1);
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["units"], "in");
    ASSERT_EQ(j["problems"].size(), 1u);
    const Json& p = j["problems"][0];
    EXPECT_EQ(p["kind"], "clearance");
    // The items of a problem are named as in the picture, T and the item number, in the order of
    // the file.
    EXPECT_EQ(p["items"], Json::array({"T1", "T2"}));
    EXPECT_DOUBLE_EQ(p["where"]["x"].get<double>(), 10.0);
    EXPECT_DOUBLE_EQ(p["where"]["y"].get<double>(), 0.0);
    // The crossing point: x and y where the two straights meet, z halfway between their heights 0
    // and 3.5 in.
    EXPECT_DOUBLE_EQ(p["where"]["z"].get<double>(), 1.75);
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 3.5);
    // The limit worked out in the comment above the layout, given to three places.
    EXPECT_DOUBLE_EQ(p["limit"].get<double>(), 4.031);
    EXPECT_EQ(p["unit"], "in");
    const Json& s = j["summary"];
    EXPECT_DOUBLE_EQ(s["smallestClearance"].get<double>(), 3.5);
    EXPECT_EQ(s["smallestClearanceItems"], Json::array({"T1", "T2"}));
    EXPECT_DOUBLE_EQ(s["steepestGrade"].get<double>(), 0.0);
    // Null, not a number: the layout holds only straights, so it has no radius to report.
    EXPECT_TRUE(s["tightestRadius"].is_null());
    EXPECT_EQ(s["unknownHeightEnds"], 0);
    EXPECT_EQ(s["counts"]["clearance"], 1);
    // The counts hold seven kinds of problem although only the clearance kind occurs here.
    EXPECT_EQ(s["counts"].size(), 7u);
}

TEST(CheckPlanMode, CentimetresByDefaultAndLimitsConverted)
{
    TempLayout f(crossing);
    // No --inch, so everything comes out in centimetres, the limits given in inches included.
    const CommandRun r = runProgram("--check-plan --clearance 2 --deck 0.5 " + f.path());
    // 3.5 in apart is clear of 2 + 0.5 in.
    ASSERT_EQ(r.status, 0);
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["units"], "cm");
    EXPECT_TRUE(j["problems"].empty());
    // The limits given on the command line are reported converted: 2 in is 5.08 cm and 0.5 in is
    // 1.27 cm, and the 3.5 in gap is reported as 8.89 cm.
    EXPECT_DOUBLE_EQ(j["limits"]["clearance"].get<double>(), 5.08);
    EXPECT_DOUBLE_EQ(j["limits"]["deck"].get<double>(), 1.27);
    EXPECT_DOUBLE_EQ(j["summary"]["smallestClearance"].get<double>(), 8.89);
}

TEST(CheckPlanMode, RealisticLayoutHelix)
{
    // With --min-radius 30, the helix's 25 in curve is the only one counted as tight.
    const CommandRun r = runProgram("--check-plan --inch --min-radius 30 " + realistic);
    ASSERT_EQ(r.status, 1);
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["summary"]["counts"]["clearance"], 3);
    EXPECT_EQ(j["summary"]["counts"]["tight-curve"], 1);
    EXPECT_EQ(j["summary"]["tightestRadiusItem"], "T167");
    EXPECT_DOUBLE_EQ(j["summary"]["tightestRadius"].get<double>(), 25.0);
    // The climb to the upper level: 10 in over 516.655 in of track.
    EXPECT_NEAR(j["summary"]["steepestGrade"].get<double>(), 1.9355, 1e-4);
    int clearances = 0;
    // Counts the clearance problems again from the list itself, so the list and the summary's
    // count must agree.
    for (const Json& p : j["problems"])
        if (p["kind"] == "clearance") {
            ++clearances;
            // Each clearance problem reports a distance below its limit.
            EXPECT_LT(p["value"].get<double>(), p["limit"].get<double>());
        }
    EXPECT_EQ(clearances, 3);
}

TEST(CheckPlanMode, UnreadableFile)
{
    TempLayout err("");
    // The second argument names the file that receives standard error, read back below.
    const CommandRun r = runProgram("--check-plan /no/such/layout.mrv", err.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Nothing on standard output; the reason goes to standard error, naming the path as given.
    EXPECT_NE(fileText(err.path()).find("cannot open layout file /no/such/layout.mrv"), std::string::npos);
}

TEST(CheckPlanMode, BadOptions)
{
    TempLayout f(crossing);
    // Each case pairs the arguments with the text expected on standard error; an empty text marks
    // the case that names no layout, which is checked against "no layout named" instead.
    const std::pair<std::string, std::string> cases[] = {
        {"--check-plan --kink sharp ", "--kink needs a number not below 0"},
        {"--check-plan --gap -1 ", "--gap needs a number not below 0"},
        {"--check-plan --max-grade nan ", "--max-grade needs a number not below 0"},
        {"--deck 2 ", "--deck needs --check-plan or --profile"},
        {"--check-plan --bogus ", "Unknown option 'bogus'"},
        {"--check-plan ", ""},
    };
    int ran = 0;
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        TempLayout err("");
        // The last case names no layout at all.
        const std::string layout = message.empty() ? "" : f.path();
        // The layout path, when there is one, is appended right after the options, which is why
        // each case's arguments end in a space.
        const CommandRun r = runProgram(args + layout, err.path());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(fileText(err.path()).find(message.empty() ? "no layout named" : message), std::string::npos)
            << fileText(err.path());
        ++ran;
    }
    // Shows that all six cases ran.
    EXPECT_EQ(ran, 6);
}

TEST(CheckPlanMode, HelpDocumentsTheModeAndItsLimits)
{
    const CommandRun r = runProgram("--help");
    ASSERT_EQ(r.status, 0);
    // The help lists each limit option with the unit its value is read in.
    for (const char* option : {"--check-plan LAYOUT", "--clearance <IN>", "--deck <IN>", "--max-grade <PCT>",
                               "--grade-change <PCT>", "--gap <IN>", "--kink <DEG>", "--min-radius <IN>"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

} // namespace
