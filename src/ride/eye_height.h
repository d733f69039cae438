#pragma once

#include <string>

// The ratio of a model scale (87.1 for HO): the known names Z, N, TT, HO, OO,
// S, O and G; a narrow-gauge name (HOn3, On30, HOm, ...) takes its base scale;
// any other name counts as HO.
double scaleRatio(const std::string& scaleName);

// The height in inches of a standing figure's eye above the rail top:
// 1.75 m divided by the scale's ratio.
double eyeHeight(const std::string& scaleName);

// A scale speed in km/h as model inches per second.
double modelInchesPerSecond(double scaleKmh, double ratio);

// How far before and after the eye heading and grade are blended: 5 m in
// the scale, in inches.
double blendLength(const std::string& scaleName);

// How near the eye the planner's marks (grade labels, end markers) are left
// out of the cab view: 20 m in the scale, in inches. Nearer than that they
// would fill the picture.
double cabMarkClearance(const std::string& scaleName);
