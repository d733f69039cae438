#pragma once

#include <array>
#include <vector>

#include "base/point3.h"
#include "mesh/immediate.h"

using Rgb = std::array<unsigned char, 3>;

// A piece of track's centre line painted over the track in one colour, as
// wide as the track.
struct ColouredChord {
    Point3 a, b;
    double halfWidth = 0.0;
    Rgb colour{};
};

// The colour of a grade (in percent, either sign) against the grade limit:
// green when level, turning yellow up to the limit, orange just beyond it and
// red from half as much again.
Rgb gradeColour(double gradePercent, double limitPercent);

// The named colours of the scale, for the legend.
constexpr Rgb kLevelColour{0, 170, 0};
constexpr Rgb kLimitColour{240, 210, 0};
constexpr Rgb kBeyondColour{255, 140, 0};
constexpr Rgb kSteepColour{230, 0, 0};

// The chords as flat ribbons just above the rail tops, seen from both
// sides; the view draws them pulled towards the eye over the rails they lie
// on, hidden by what lies in front of them.
gli::Geometry colouredChordGeometry(const std::vector<ColouredChord>& chords);
