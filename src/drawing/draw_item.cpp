/*
 * Colour helpers shared by the primitives, and a decoder for quoted fields.
 */
#include "drawing/draw_item.h"
#include "mesh/recorder.h"

void DrawItem::setColour(int value)
{
    colour = value;
    // The colour packs its channels as 0xRRGGBB: bits 16–23 are red, 8–15 green and 0–7 blue.
    red = static_cast<std::uint8_t>((value >> 16) & 0xFF);
    green = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    blue = static_cast<std::uint8_t>(value & 0xFF);
}

void DrawItem::applyColour(gli::Recorder& recorder) const
{
    recorder.colorUb(red, green, blue);
}

std::string singleQuotes(std::string_view quoted)
{
    std::string out;
    out.reserve(quoted.size());
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        out += quoted[i];
        // Each pair of double quotes becomes one, so a""b turns into a"b, while a lone quote is
        // kept.
        if (quoted[i] == '"' && i + 1 < quoted.size() && quoted[i + 1] == '"')
            ++i;
    }
    return out;
}
