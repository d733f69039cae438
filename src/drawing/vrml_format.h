#pragma once

#include <ios>
#include <ostream>
#include <string>

#include "base/point3.h"

// Number and appearance output shared by the primitives' VRML nodes.
namespace vrml {

// One coordinate in a 9-character field with precision 4; the precision
// stays on the stream for what follows.
void coordinate(std::ostream& out, double value);
// The VRML point (x, z, -y) of a local point, three fields separated by " ".
void point(std::ostream& out, const Point3& p);

// A height of a drawing's primitives as text, with as many digits as it
// needs (up to ten significant ones) whatever the stream's notation: the
// primitives of a drawing lie 0.00005 apart and must stay apart in the file.
std::string height(double value);

// Gives the stream fixed notation with four decimals, the format of every
// coordinate of the export, and the caller's format back when it goes: the
// format of what a drawing writes does not depend on what was written before.
class FixedFormat {
public:
    explicit FixedFormat(std::ostream& out);
    ~FixedFormat();
    FixedFormat(const FixedFormat&) = delete;
    FixedFormat& operator=(const FixedFormat&) = delete;

private:
    std::ostream& out_;
    std::ios_base::fmtflags flags_;
    std::streamsize precision_;
};

// The colour appearance "C<colour>" of a line, arc, polygon or disc: used when
// already defined, otherwise defined with the channels / 256 (emissive scaled
// by `emissiveScale` instead) and, when `withTransparency`, a transparency line.
void colourAppearance(std::ostream& out, int colour, unsigned char red, unsigned char green,
                      unsigned char blue, bool defined, float emissiveScale, bool withTransparency);

} // namespace vrml
