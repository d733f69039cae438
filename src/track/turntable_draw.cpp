// The turntable pit: a floor disc seen from both
// sides, the rim's top and underside, and the outer and pit walls. Faces are
// wound counter-clockwise as seen from the side they show.
#include <cmath>

#include "track/turntable.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"

namespace {

constexpr int kCircleSteps = 90;

double stepAngle(int i)
{
    return 2.0 * M_PI * i / kCircleSteps;
}

void drawDisc(gli::Recorder& recorder, double x, double y, double z, double r)
{
    recorder.begin(gli::Primitive::TriangleFan);
    recorder.vertex(x, y, z);
    for (int i = 0; i <= kCircleSteps; ++i)
        recorder.vertex(x + r * std::cos(stepAngle(i)), y + r * std::sin(stepAngle(i)), z);
    recorder.end();
    recorder.begin(gli::Primitive::TriangleFan);
    recorder.vertex(x, y, z);
    for (int i = kCircleSteps; i >= 0; --i)
        recorder.vertex(x + r * std::cos(stepAngle(i)), y + r * std::sin(stepAngle(i)), z);
    recorder.end();
}

// A flat ring between two radii at one height; up chooses the side it shows.
void drawRing(gli::Recorder& recorder, double x, double y, double z, double inner, double outer, bool up)
{
    const double first = up ? inner : outer;
    const double second = up ? outer : inner;
    recorder.begin(gli::Primitive::QuadStrip);
    for (int i = 0; i <= kCircleSteps; ++i) {
        const double c = std::cos(stepAngle(i)), s = std::sin(stepAngle(i));
        recorder.vertex(x + first * c, y + first * s, z);
        recorder.vertex(x + second * c, y + second * s, z);
    }
    recorder.end();
}

// A cylinder wall between two heights; outwards chooses the side it shows.
void drawWall(gli::Recorder& recorder, double x, double y, double r, double low, double high, bool outwards)
{
    const double first = outwards ? high : low;
    const double second = outwards ? low : high;
    recorder.begin(gli::Primitive::QuadStrip);
    for (int i = 0; i <= kCircleSteps; ++i) {
        const double c = std::cos(stepAngle(i)), s = std::sin(stepAngle(i));
        recorder.vertex(x + r * c, y + r * s, first);
        recorder.vertex(x + r * c, y + r * s, second);
    }
    recorder.end();
}

} // namespace

void TurnTable::record(gli::Recorder& recorder, const RecordSettings& settings)
{
    if (settings.gradeLabelsOnly)
        return;
    const double floor = height - 1.05 * pitDepth;
    const double top = height - rimDepth;
    recorder.colorUb(180, 180, 180);
    drawDisc(recorder, originX, originY, floor, pitRadius);
    recorder.colorUb(170, 158, 149);
    drawRing(recorder, originX, originY, top, pitRadius, rimRadius, true);
    drawRing(recorder, originX, originY, floor, pitRadius, rimRadius, false);
    recorder.colorUb(152, 126, 103);
    drawWall(recorder, originX, originY, rimRadius, floor, top, true);
    drawWall(recorder, originX, originY, pitRadius, floor, top, false);
}
