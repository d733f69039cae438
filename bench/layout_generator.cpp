#include "layout_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace {

constexpr double kStep = 5.0;
constexpr double kRowGap = 6.0;

// The joints of the track: rows of equal steps, alternately eastward and
// westward, joined at their ends into one serpentine that fills a square
// around the origin (as a real layout fills its room, and as a fitted view
// frames it).
struct Serpentine {
    explicit Serpentine(int items)
        : perRow(std::max(2, static_cast<int>(std::lround(std::sqrt(items * kRowGap / kStep)))))
    {
        const int rows = items / (perRow + 1) + 1;
        west = -perRow * kStep / 2;
        south = -rows * kRowGap / 2;
    }
    // The k-th joint.
    void joint(int k, double& x, double& y) const
    {
        const int row = k / (perRow + 1);
        const int col = k % (perRow + 1);
        x = (row % 2 == 0 ? col : perRow - col) * kStep + west;
        y = row * kRowGap + south;
    }
    bool sameRow(int a, int b) const { return a / (perRow + 1) == b / (perRow + 1); }

    int perRow;
    double west = 0.0;
    double south = 0.0;
};

void endLine(std::ostringstream& out, const Serpentine& track, int other, int k, std::mt19937& rng)
{
    double x, y;
    track.joint(k, x, y);
    char buf[160];
    if (other > 0)
        std::snprintf(buf, sizeof buf, "\tT %d %.4f %.4f 90.0", other, x, y);
    else
        std::snprintf(buf, sizeof buf, "\tE %.4f %.4f 90.0", x, y);
    out << buf;
    if (k % 100 == 0) {
        std::uniform_int_distribution<int> h(0, 20);
        std::snprintf(buf, sizeof buf, " 9 0 0 %.3f", h(rng) * 0.25);
        out << buf;
    }
    out << "\n";
}

// Item i joins joints i - 1 and i; every third item whose two joints lie in
// one row is a curve of radius 20 bowing away from the row's direction of
// travel, so that it runs clockwise from its first end to its second.
bool isCurve(const Serpentine& track, int i)
{
    return i % 3 == 0 && track.sameRow(i - 1, i);
}

void curveHeader(std::ostringstream& out, const Serpentine& track, int i, int layer, int visible)
{
    constexpr double radius = 20.0;
    double x0, y0, x1, y1;
    track.joint(i - 1, x0, y0);
    track.joint(i, x1, y1);
    // Eastward rows bow to the south, westward rows to the north.
    const double offset = std::sqrt(radius * radius - (kStep / 2) * (kStep / 2));
    const double cy = x1 > x0 ? y0 - offset : y0 + offset;
    char buf[160];
    std::snprintf(buf, sizeof buf, "CURVE %d %d 0 0 0 N %d %.4f %.4f 0 %.1f 0\n", i, layer, visible,
                  (x0 + x1) / 2, cy, radius);
    out << buf;
}

// Every seventh item within a row (when it is no curve) becomes sectional
// track: one straight piece in the item's own coordinates, placed at its
// first joint and turned to run along the row.
bool isSectional(const Serpentine& track, int i, bool sectional)
{
    return sectional && i % 7 == 0 && track.sameRow(i - 1, i);
}

void sectionalHeader(std::ostringstream& out, const Serpentine& track, int i, int layer, int visible)
{
    double x0, y0, x1, y1;
    track.joint(i - 1, x0, y0);
    track.joint(i, x1, y1);
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "TURNOUT %d %d 0 0 0 N %d %.4f %.4f 0 %d \"Sectional\"\n\tS 0 0.35 0 0 %.4f 0\n", i, layer,
                  visible, x0, y0, x1 > x0 ? 0 : 180, std::abs(x1 - x0));
    out << buf;
}

// The track items 1 to items, joined into one network.
void writeTrack(std::ostringstream& out, int items, bool sectional, std::mt19937& rng)
{
    const Serpentine track(items);
    for (int i = 1; i <= items; ++i) {
        const int layer = (i % 10 == 0) ? 1 : 0;
        const int visible = (i % 10 == 0) ? 0 : 1;
        if (isCurve(track, i))
            curveHeader(out, track, i, layer, visible);
        else if (isSectional(track, i, sectional))
            sectionalHeader(out, track, i, layer, visible);
        else
            out << "STRAIGHT " << i << " " << layer << " 0 0 0 N " << visible << " 0 0 0 0\n";
        endLine(out, track, i > 1 ? i - 1 : -1, i - 1, rng);
        endLine(out, track, i < items ? i + 1 : -1, i, rng);
        out << "\tEND$SEGS\n";
        if (i % 1000 == 0)
            out << "NOTE " << i << " 0 0 \"note\"\nEND\n";
    }
}

const char* const kHeader = "VERSION 3 0\nTITLE1 \"generated\"\nSCALE N\n"
                            "LAYERS 0 1 0 0 3355443 0 0 0 0 \"Main\"\n"
                            "LAYERS 1 1 0 0 10040115 0 0 0 0 \"Hidden\"\n";

// Random numbers of the scenery.
struct Dice {
    explicit Dice(int seed) : rng(static_cast<unsigned>(seed)) {}
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    std::mt19937 rng;
};

const int kColours[] = {0, 4210752, 8421504, 8388608, 32768, 128, 16711680, 12632256, 6697728};

int colour(Dice& dice)
{
    return kColours[dice.whole(0, static_cast<int>(std::size(kColours)) - 1)];
}

// A line primitive between two local points: thin mostly, every twentieth
// one wide ("L" with a width, or "B" benchwork).
void linePrimitive(std::ostringstream& out, Dice& dice, double x1, double y1, double x2, double y2)
{
    char buf[200];
    const int kind = dice.whole(0, 39);
    if (kind == 0)
        std::snprintf(buf, sizeof buf, "B %d 1.5 %.5f %.5f 0.0000 %.5f %.5f 0.0000 1\n", colour(dice), x1, y1,
                      x2, y2);
    else
        std::snprintf(buf, sizeof buf, "L %d %s %.5f %.5f 0.0000 %.5f %.5f 0.0000\n", colour(dice),
                      kind == 1 ? "0.25" : "0", x1, y1, x2, y2);
    out << buf;
}

// A wandering chain of lines from a random start (a contour of scenery, a
// fence, a road edge), in local coordinates within the given radius.
void lineChain(std::ostringstream& out, Dice& dice, int count, double radius)
{
    double x = dice.real(-radius, radius), y = dice.real(-radius, radius);
    double heading = dice.real(0, 2 * M_PI);
    for (int k = 0; k < count; ++k) {
        heading += dice.real(-0.6, 0.6);
        const double step = dice.real(0.5, 3.0);
        const double nx = std::clamp(x + step * std::sin(heading), -radius, radius);
        const double ny = std::clamp(y + step * std::cos(heading), -radius, radius);
        linePrimitive(out, dice, x, y, nx, ny);
        x = nx;
        y = ny;
    }
}

// A building: four walls, then details inside (doors, windows, roof ridges),
// an arc now and then, and a title.
void structureRecord(std::ostringstream& out, Dice& dice, int number, double x, double y)
{
    const double w = dice.real(3, 14), d = dice.real(2, 8);
    char buf[200];
    std::snprintf(buf, sizeof buf, "STRUCTURE %d %d 0 0 0 N 1 %.4f %.4f 0 %.1f \"Building %d\"\n", number,
                  2 + dice.whole(0, 1), x, y, dice.real(0, 360), number);
    out << buf;
    const double corners[5][2] = {{0, 0}, {w, 0}, {w, d}, {0, d}, {0, 0}};
    for (int k = 0; k < 4; ++k)
        linePrimitive(out, dice, corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1]);
    for (int k = 0; k < 8; ++k) {
        const double px = dice.real(0, w), py = dice.real(0, d);
        linePrimitive(out, dice, px, py, std::min(w, px + dice.real(0.2, 2)), py);
    }
    if (number % 5 == 0) {
        std::snprintf(buf, sizeof buf, "A %d 0 %.4f %.4f %.4f 0 0 180\n", colour(dice), d / 3, w / 2, d / 2);
        out << buf;
    }
    out << "END\n";
}

// A piece of scenery: chains of lines, sometimes a polyline and a text.
void drawRecord(std::ostringstream& out, Dice& dice, int number, int lines, double x, double y)
{
    char buf[200];
    std::snprintf(buf, sizeof buf, "DRAW %d %d 0 0 0 %.4f %.4f 0 %.1f\n", number, 2 + dice.whole(0, 2), x, y,
                  dice.real(0, 360));
    out << buf;
    for (int left = lines; left > 0;) {
        const int chain = std::min(left, dice.whole(4, 16));
        lineChain(out, dice, chain, 12.0);
        left -= chain;
    }
    if (number % 4 == 0) {
        out << "Y " << colour(dice) << " 0 6\n";
        for (int k = 0; k < 6; ++k) {
            std::snprintf(buf, sizeof buf, "%.4f %.4f 0\n", dice.real(-8, 8), dice.real(-8, 8));
            out << buf;
        }
    }
    if (number % 10 == 0) {
        std::snprintf(buf, sizeof buf, "Z %d %.4f %.4f 0 0 12 \"Area %d\"\n", colour(dice), dice.real(-5, 5),
                      dice.real(-5, 5), number);
        out << buf;
    }
    out << "END\n";
}

} // namespace

std::string generateLayout(int items, int seed)
{
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::ostringstream out;
    out << kHeader;
    writeTrack(out, items, false, rng);
    out << "END$TRACKS\n";
    return out.str();
}

std::string generateLargeLayout(int seed)
{
    constexpr int trackItems = 700, structures = 650, drawings = 1600;
    constexpr int drawingLines = 33;
    std::mt19937 rng(static_cast<unsigned>(seed));
    Dice dice(seed);
    std::ostringstream out;
    out << kHeader;
    out << "LAYERS 2 1 0 0 8421504 0 0 0 0 \"Buildings\"\n";
    out << "LAYERS 3 1 0 0 32768 0 0 0 0 \"Scenery\"\n";
    out << "LAYERS 4 1 0 0 6697728 0 0 0 0 \"Benchwork\"\n";
    writeTrack(out, trackItems, true, rng);
    // The scenery covers the square the track fills.
    const Serpentine track(trackItems);
    const double half = -track.west + 10;
    int number = trackItems + 1;
    for (int k = 0; k < structures; ++k)
        structureRecord(out, dice, number++, dice.real(-half, half), dice.real(-half, half));
    for (int k = 0; k < drawings; ++k)
        drawRecord(out, dice, number++, drawingLines + dice.whole(-4, 4), dice.real(-half, half),
                   dice.real(-half, half));
    out << "END$TRACKS\n";
    return out.str();
}

namespace {

std::string writeText(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

} // namespace

std::string writeLargeLayout(int seed)
{
    return writeText("ravlo_large_" + std::to_string(seed) + ".mrv", generateLargeLayout(seed));
}

std::string writeGeneratedLayout(int items, int seed)
{
    return writeText("ravlo_generated_" + std::to_string(items) + "_" + std::to_string(seed) + ".mrv",
                     generateLayout(items, seed));
}
