/*
 * Turns texts from the layout file into UTF-8 for the web page and escapes them for HTML. utf8Text
 * first checks the whole string with sequenceLength, a strict UTF-8 check. Only when some sequence
 * fails does it re-encode every byte as a Latin-1 code point. htmlText replaces the five
 * characters that have a meaning in HTML markup.
 */
#include "export/web_text.h"

namespace {

// The length of the UTF-8 sequence starting at text[i], or 0 when none does.
std::size_t sequenceLength(const std::string& text, std::size_t i)
{
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    // ASCII bytes are single-byte sequences.
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07;
    } else
        return 0;
    // A sequence cut off by the end of the text is invalid.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // This rejects overlong forms, code points above U+10FFFF and surrogates; for example, E0 80
    // 80 decodes to 0, below the minimum of 0x800 for three bytes, so it returns 0.
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

bool isUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

} // namespace

std::string utf8Text(const std::string& bytes)
{
    // One invalid sequence makes the whole text be read as Latin-1, including any parts that were
    // valid UTF-8.
    if (isUtf8(bytes))
        return bytes;
    std::string text;
    // Every byte becomes at most two, so twice the size is the most needed.
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text += c;
        else {
            // Example: byte 0xE9 becomes 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
            text += static_cast<char>(0xC0 | (b >> 6));
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

std::string htmlText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
