/*
 * Splits a record line into tokens and converts number fields. scanToken does the splitting; the
 * delimiter set is passed either as a string or, for the common blank-and-tab set, as a fixed
 * test. The position moves forward with each call, so repeated calls or the split functions walk
 * the line once. The number parsers skip a '+' sign and white space themselves and then use
 * std::from_chars. When from_chars reports a value out of range, they tell an overflow (which
 * throws) from an underflow (which gives zero).
 */
#include "base/tokenizer.h"

#include <charconv>
#include <system_error>

namespace {

// Any delimiter set.
struct DelimiterList {
    const char* delimiters;
    bool operator()(char c) const
    {
        for (const char* d = delimiters; *d; ++d)
            if (*d == c)
                return true;
        return false;
    }
};

// The set every record field is split with.
struct BlankOrTab {
    bool operator()(char c) const { return c == ' ' || c == '\t'; }
};

// The token starting at or after pos (see nextToken); pos moves past it.
template <typename IsDelimiter>
bool scanToken(std::string_view line, std::string_view::size_type& pos, std::string_view& out,
               IsDelimiter isDelimiter)
{
    constexpr std::string_view::size_type npos = std::string_view::npos;
    const std::string_view::size_type size = line.size();
    // A position of npos or past the end means the line is used up. Each later call keeps
    // returning false.
    if (pos == npos || pos >= size) {
        pos = npos;
        return false;
    }
    const char* text = line.data();
    std::string_view::size_type start = pos;
    while (start < size && isDelimiter(text[start]))
        ++start;
    if (start == size) {
        pos = npos;
        return false;
    }
    // A quoted token starts at the first quote after the delimiters and runs to the first single
    // quote. A pair of quotes "" is stepped over and stays in the token as two characters.
    if (text[start] == '"') {
        const std::string_view::size_type textStart = start + 1;
        std::string_view::size_type search = textStart;
        std::string_view::size_type close = npos;
        while (search <= size) {
            const std::string_view::size_type q = line.find('"', search);
            if (q == npos)
                break;
            if (q + 1 < size && text[q + 1] == '"') {
                search = q + 2;
                continue;
            }
            close = q;
            break;
        }
        if (close == npos) {
            out = line.substr(textStart);
            pos = size;
        } else {
            out = line.substr(textStart, close - textStart);
            // The position is set just after the closing quote, not to npos, so the next call goes
            // on scanning the rest of the line.
            pos = close + 1;
        }
        return true;
    }
    std::string_view::size_type end = start;
    while (end < size && !isDelimiter(text[end]))
        ++end;
    out = std::string_view(text + start, end - start);
    // When the token reaches the line end the position becomes npos, so the next call stops at
    // once.
    pos = end == size ? npos : end;
    return true;
}

// True only for the exact string " \t". splitViews then uses the fixed blank-or-tab test instead
// of scanning the delimiter string for each character.
bool isBlankOrTab(const char* delimiters)
{
    return delimiters[0] == ' ' && delimiters[1] == '\t' && delimiters[2] == '\0';
}

} // namespace

// The view points into the caller's line. It stays valid only while that line does.
bool LineTokenizer::nextToken(std::string_view& out, const char* delimiters)
{
    return scanToken(line_, pos_, out, DelimiterList{delimiters});
}

bool LineTokenizer::nextToken(std::string& out, const char* delimiters)
{
    std::string_view token;
    if (!nextToken(token, delimiters))
        return false;
    out.assign(token);
    return true;
}

std::vector<std::string> LineTokenizer::splitTokens(const char* delimiters)
{
    std::vector<std::string> tokens;
    // Room for sixteen tokens is reserved, the same as the inline room of TokenViews.
    tokens.reserve(16);
    std::string_view token;
    while (nextToken(token, delimiters))
        tokens.emplace_back(token);
    return tokens;
}

TokenViews LineTokenizer::splitViews(const char* delimiters)
{
    TokenViews tokens;
    std::string_view token;
    if (isBlankOrTab(delimiters)) {
        while (scanToken(line_, pos_, token, BlankOrTab{}))
            tokens.push_back(token);
    } else {
        while (nextToken(token, delimiters))
            tokens.push_back(token);
    }
    return tokens;
}

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number's text after leading white space; a '+' sign is dropped (the
// library's conversions take only '-'). Gives false when no digit starts the
// number, so that "inf", "nan", "+-1" and a lone sign are no numbers.
bool numberStart(std::string_view token, const char*& first, bool allowPoint)
{
    const char* p = token.data();
    const char* const last = p + token.size();
    while (p != last && isSpace(*p))
        ++p;
    if (p != last && *p == '+') {
        ++p;
        if (p != last && *p == '-')
            return false;
    }
    first = p;
    if (p != last && *p == '-')
        ++p;
    if (allowPoint && p != last && *p == '.')
        ++p;
    return p != last && isDigit(*p);
}

// True when the decimal number at first (sign, digits, point, exponent) is
// far above 1 rather than far below it: tells an overflow from an underflow
// when the conversion reports the value out of range.
bool magnitudeIsLarge(const char* first, const char* last)
{
    // Works out the power of ten of the leading digit. It counts the integer digits after any
    // leading zeros, or, when there are none, the zeros just after the point. Then it adds the
    // written exponent. For "123e5" this gives 2 + 5 = 7, which is large. For "0.001e-40" it gives
    // -3 - 40 = -43, which is small.
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    while (p != last && *p == '0')
        ++p;
    long exponent = -1;
    for (; p != last && isDigit(*p); ++p)
        ++exponent;
    if (exponent < 0 && p != last && *p == '.') {
        for (++p; p != last && *p == '0'; ++p)
            --exponent;
    }
    while (p != last && (isDigit(*p) || *p == '.'))
        ++p;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p != last && *p == '-';
        if (p != last && *p == '+')
            ++p;
        long e = 0;
        // The exponent is parsed with its '-' sign. If even the exponent is too big for a long,
        // its sign alone decides the result.
        if (std::from_chars(p, last, e).ec == std::errc::result_out_of_range)
            return !negative;
        exponent += e;
    }
    return exponent >= 0;
}

template <typename T> T parseReal(std::string_view token)
{
    const char* first = nullptr;
    if (!numberStart(token, first, true))
        throw ParseError("not a number: " + std::string(token));
    const char* last = token.data() + token.size();
    T value{};
    const std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec == std::errc())
        return value;
    if (r.ec == std::errc::result_out_of_range) {
        if (magnitudeIsLarge(first, last))
            throw ParseError("number out of range: " + std::string(token));
        // An underflow gives a zero that keeps the sign of the text: "-1e-999" gives -0.
        return *first == '-' ? -T(0) : T(0);
    }
    throw ParseError("not a number: " + std::string(token));
}

} // namespace

// No point is allowed, and conversion stops at the first character that is not a digit. So "3.7"
// reads as 3 and "12abc" as 12.
int parseInt(std::string_view token)
{
    const char* first = nullptr;
    if (!numberStart(token, first, false))
        throw ParseError("not an integer: " + std::string(token));
    int value = 0;
    const std::from_chars_result r = std::from_chars(first, token.data() + token.size(), value, 10);
    if (r.ec == std::errc::result_out_of_range)
        throw ParseError("integer out of range: " + std::string(token));
    if (r.ec != std::errc())
        throw ParseError("not an integer: " + std::string(token));
    return value;
}

double parseFloat(std::string_view token)
{
    // Converted as a float first, so the result is the nearest 32-bit value. A value beyond the
    // float range throws here even when it would fit in a double.
    return static_cast<double>(parseReal<float>(token));
}

double parseDouble(std::string_view token)
{
    return parseReal<double>(token);
}

// The message gives the zero-based index of the field that was asked for.
const std::string& tokenAt(const std::vector<std::string>& tokens, std::size_t i)
{
    if (i >= tokens.size())
        throw ParseError("field " + std::to_string(i) + " is missing");
    return tokens[i];
}

std::string_view tokenAt(const TokenViews& tokens, std::size_t i)
{
    if (i >= tokens.size())
        throw ParseError("field " + std::to_string(i) + " is missing");
    return tokens[i];
}

std::string recordMessage(int lineNumber, const std::string& keyword, int number, const std::string& why)
{
    return "Line " + std::to_string(lineNumber) + ": " + keyword + " record of item " +
           std::to_string(number) + ": line skipped, " + why;
}

std::string_view trimLeft(std::string_view line)
{
    const std::string_view::size_type start = line.find_first_not_of(" \t\n\r\v\f");
    // A line that is blank all through gives an empty view.
    return start == std::string_view::npos ? std::string_view() : line.substr(start);
}

std::string trimLeft(const std::string& line)
{
    return std::string(trimLeft(std::string_view(line)));
}
