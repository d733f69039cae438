// --profile as a script would use it, with no display to draw on: the SVG and
// PNG files it writes, read back, and its mistakes.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../support/command_run.h"
#include "../support/temp_layout.h"

namespace {

const std::string realistic = std::string(RAVLO_FIXTURES) + "/../../examples/realistic_layout.mrv";
// The profile from T164 to T172 with the layout last; it starts with a space so that it can follow
// the other arguments.
const std::string upTheHelix = " --from T164 --to T172 " + realistic;

// The program runs as on a server: no display, no platform chosen.
void withoutDisplay()
{
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
}

std::string fileText(const std::string& path)
{
    // Reads the whole file in which a run left its standard error.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ProfileMode, SvgOfTheClimbUpTheHelix)
{
    // Clears the display variables in this process before the run.
    withoutDisplay();
    // Empty text with a .svg suffix: only the path is wanted, as the file for the program to
    // write.
    TempLayout svg("", ".svg");
    const CommandRun r = runProgram("--profile " + svg.path() + " --inch" + upTheHelix);
    ASSERT_EQ(r.status, 0);
    QFile file(QString::fromStdString(svg.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString title;
    // The height line: the polylines in the line's blue.
    std::vector<double> ys;
    // Set again at each group's start from its stroke colour; polylines are read only while the
    // last group opened has the height line's blue.
    bool inLine = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("g"))
            inLine = xml.attributes().value(QLatin1String("stroke")) == QLatin1String("#2040c0");
        else if (xml.isStartElement() && xml.name() == QLatin1String("polyline") && inLine)
            for (const QString& p :
                 xml.attributes().value(QLatin1String("points")).toString().split(' ', Qt::SkipEmptyParts))
                ys.push_back(p.split(',')[1].toDouble());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("Height profile from T164 to T172"));
    // Nine items, so at least nine stretches of line; it climbs (up the
    // picture) and then runs level.
    ASSERT_GE(ys.size(), 18u);
    // SVG y grows downwards, so a climb shows as y falling by more than 100 from the first point
    // to the last.
    EXPECT_GT(ys.front() - ys.back(), 100.0);
    // y may never rise from one point to the next, up to 1e-6 for rounding: the line climbs, then
    // stays level.
    for (std::size_t i = 1; i < ys.size(); ++i)
        EXPECT_LE(ys[i], ys[i - 1] + 1e-6) << i;
}

TEST(ProfileMode, PngOfTheClimb)
{
    withoutDisplay();
    TempLayout png("", ".png");
    const CommandRun r = runProgram("--profile " + png.path() + upTheHelix);
    ASSERT_EQ(r.status, 0);
    const QImage image(QString::fromStdString(png.path()));
    // No size is given, so this is the size the PNG gets without one.
    ASSERT_EQ(image.size(), QSize(1200, 600));
    int line = 0, marks = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Within 30 of each channel of #2040c0, the same blue as the SVG's height line, so
            // that smoothed edges count too.
            if (std::abs(c.red() - 0x20) < 30 && std::abs(c.green() - 0x40) < 30 &&
                std::abs(c.blue() - 0xC0) < 30)
                ++line;
            // Strongly red pixels, counted as the clearance marks.
            if (c.red() > 0xC0 && c.green() < 0x40 && c.blue() < 0x40)
                ++marks;
        }
    // A line across most of 1200 pixels, and the clearance marks on it.
    EXPECT_GT(line, 1500);
    EXPECT_GT(marks, 150);
}

TEST(ProfileMode, Mistakes)
{
    withoutDisplay();
    TempLayout svg("", ".svg");
    // Each case pairs the arguments with a text expected on standard error.
    const std::pair<std::string, std::string> cases[] = {
        {"--profile " + svg.path() + " --from T164 --to T9999 " + realistic,
         "no way along the track leads from T164 to T9999"},
        {"--profile " + svg.path() + " --from T164 " + realistic, "--profile needs --from and --to"},
        {"--profile out.pdf" + upTheHelix, "--profile cannot tell the format of out.pdf"},
        {"--profile " + svg.path() + " --from X --to T2 " + realistic, "--from needs an item number"},
        {"--check-plan --from T1 --to T2 " + realistic, "--from and --to need --profile"},
        {"--profile " + svg.path() + upTheHelix.substr(0, upTheHelix.size() - realistic.size()) +
             "/no/such.mrv",
         "cannot open layout file /no/such.mrv"},
    };
    int ran = 0;
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        TempLayout err("");
        const CommandRun r = runProgram(args, err.path());
        EXPECT_EQ(r.status, 2);
        // Only a part of standard error is required; the whole of it is printed if the part is
        // missing.
        EXPECT_NE(fileText(err.path()).find(message), std::string::npos) << fileText(err.path());
        ++ran;
    }
    // Shows that all six cases ran.
    EXPECT_EQ(ran, 6);
}

} // namespace
