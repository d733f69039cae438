/*
 * Formats numbers and appearances for the primitives' VRML nodes. coordinate and point write
 * fixed-width fields and turn plan points into VRML's y-up axes. height writes a height as text
 * without regard to the stream's state. FixedFormat sets fixed notation for as long as it lives
 * and puts the stream's format back when it ends. colourAppearance either reuses a named
 * appearance or defines it.
 */
#include "drawing/vrml_format.h"

#include <charconv>
#include <cmath>
#include <iomanip>

namespace vrml {

void coordinate(std::ostream& out, double value)
{
    // setw applies only to the next value written.
    out << std::setw(9) << std::setprecision(4) << value;
}

void point(std::ostream& out, const Point3& p)
{
    coordinate(out, p.x);
    out << " ";
    // The plan's z is written second because VRML's y axis points up.
    coordinate(out, p.z);
    out << " ";
    // 0 - y rather than -y: a point on the x axis is written 0, not -0.
    coordinate(out, 0.0 - p.y);
}

std::string height(double value)
{
    // NaN or an infinity is written as 0, so the file keeps a number there.
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[64];
    // General format with ten significant digits: 0.00305 is written "0.00305" even when the
    // stream is set to four fixed decimals.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    return std::string(buffer, r.ptr);
}

// The stream's flags and precision are saved before they are changed, so the destructor can
// restore them.
FixedFormat::FixedFormat(std::ostream& out) : out_(out), flags_(out.flags()), precision_(out.precision())
{
    out << std::fixed << std::setprecision(4);
}

FixedFormat::~FixedFormat()
{
    out_.flags(flags_);
    out_.precision(precision_);
}

namespace {

void channels(std::ostream& out, unsigned char red, unsigned char green, unsigned char blue, float scale)
{
    // Each channel is scaled as a float: 255 with scale 1/256 gives about 0.996.
    out << static_cast<float>(red) * scale << " " << static_cast<float>(green) * scale << " "
        << static_cast<float>(blue) * scale;
}

} // namespace

void colourAppearance(std::ostream& out, int colour, unsigned char red, unsigned char green,
                      unsigned char blue, bool defined, float emissiveScale, bool withTransparency)
{
    if (defined) {
        out << "     appearance USE C" << colour << "\n";
        return;
    }
    out << "     appearance DEF C" << colour << " Appearance{\n      material Material{\n";
    out << "       emissiveColor ";
    channels(out, red, green, blue, emissiveScale);
    out << "\n       diffuseColor ";
    channels(out, red, green, blue, 1.0f / 256.0f);
    out << "\n";
    if (withTransparency)
        out << "       transparency 0.0\n";
    out << "       shininess 0.0\n      }\n     }\n";
}

} // namespace vrml
