#include "ride/eye_height.h"

#include <cctype>

namespace {

struct KnownScale {
    const char* name;
    double ratio;
};

// Longer names first, so that "OO" is not read as "O" with a suffix.
constexpr KnownScale knownScales[] = {{"TT", 120.0}, {"HO", 87.1}, {"OO", 76.2}, {"Z", 220.0},
                                      {"N", 160.0},  {"S", 64.0},  {"O", 48.0},  {"G", 22.5}};

constexpr double figureHeightMm = 1750.0;
constexpr double defaultRatio = 87.1;
constexpr double blendMm = 5000.0;
constexpr double markClearanceMm = 20000.0;

std::string upper(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Continental writing of HO with a zero.
    if (out.rfind("H0", 0) == 0)
        out[1] = 'O';
    return out;
}

// What may follow a base scale name in a narrow-gauge name: "n" with the
// gauge in feet or inches (HOn3, On30, Sn42), or one letter for metre,
// 750 mm and 600 mm gauge (HOm, HOe, HOf) and industrial track (HOi).
bool narrowGaugeSuffix(const std::string& rest)
{
    if (rest.size() == 1)
        return rest == "M" || rest == "E" || rest == "F" || rest == "I";
    if (rest.size() < 2 || rest[0] != 'N')
        return false;
    for (std::size_t i = 1; i < rest.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(rest[i])))
            return false;
    return true;
}

} // namespace

double scaleRatio(const std::string& scaleName)
{
    const std::string name = upper(scaleName);
    for (const KnownScale& k : knownScales) {
        const std::string base = k.name;
        if (name == base)
            return k.ratio;
    }
    for (const KnownScale& k : knownScales) {
        const std::string base = k.name;
        if (name.rfind(base, 0) == 0 && narrowGaugeSuffix(name.substr(base.size())))
            return k.ratio;
    }
    return defaultRatio;
}

double eyeHeight(const std::string& scaleName)
{
    return figureHeightMm / scaleRatio(scaleName) / 25.4;
}

double modelInchesPerSecond(double scaleKmh, double ratio)
{
    const double metresPerSecond = scaleKmh / 3.6;
    return metresPerSecond / ratio * 1000.0 / 25.4;
}

double blendLength(const std::string& scaleName)
{
    return blendMm / scaleRatio(scaleName) / 25.4;
}

double cabMarkClearance(const std::string& scaleName)
{
    return markClearanceMm / scaleRatio(scaleName) / 25.4;
}
