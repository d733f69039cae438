#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/point3.h"

struct ScaleProfile;

// One track end, built from a "T" (joined) or "E" (open) body line and shared
// by the two items of a connection once registered.
struct EndPoint {
    std::string line;
    int connection = -2;
    Point3 position;
    float angle = 0.0f;
    int owner = 0;
    int other = 0;
    std::vector<std::pair<int, double>> neighbours;
    bool elevationDefined = false;
    bool elevationGiven = false;
    bool onTurntable = false;
    double halfTopWidth = 19.0 / 25.4;
    double embankmentHeight = 9.0 / 25.4;
    double halfBottomWidth = 29.5 / 25.4;
    double railHeight = 2.0 / 25.4;
    double railWidth = 0.9 / 25.4;
    double gauge = 16.5 / 25.4;

    EndPoint() = default;
    // Reads an end line; throws ParseError when a field it needs is missing or
    // does not convert. A line that is no end line leaves connection -2.
    explicit EndPoint(std::string_view endLine);

    void applyProfile(const ScaleProfile& profile);
};

// True for an end line: its first token is "T" or "E", alone or followed by
// digits only ("T4", "E4" of newer files). "ENDX" and the like are no end lines.
bool isEndLine(std::string_view line);
