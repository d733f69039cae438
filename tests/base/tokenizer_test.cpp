/*
 * Checks the layout line tokenizer and the number readers. LineTokenizer splits a line at the
 * given delimiter characters and keeps a double-quoted run as one token with its doubled quotes
 * intact. It can return copies or views, and tokenAt throws ParseError past the end. parseInt,
 * parseFloat and parseDouble read the leading number of a field and throw ParseError when there is
 * none, when it overflows, or when it is nan or inf. A random test checks them against strtof,
 * strtod and strtol, and another checks that a comma locale does not change the results.
 */
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>
#include <gtest/gtest.h>

#include "base/tokenizer.h"

namespace {

std::vector<std::string> split(const std::string& line, const char* delims = " \t")
{
    return LineTokenizer(line).splitTokens(delims);
}

TEST(LineTokenizer, SplitsAtBlanksAndTabs)
{
    EXPECT_EQ(split("STRAIGHT 12\t0  N"), (std::vector<std::string>{"STRAIGHT", "12", "0", "N"}));
    EXPECT_TRUE(split("").empty());
    EXPECT_TRUE(split(" \t  ").empty());
}

TEST(LineTokenizer, KeywordDelimiterIsABlankOnly)
{
    // With " " as the only delimiter, a leading tab belongs to the keyword, while leading blanks
    // are skipped.
    LineTokenizer tok("\tSTRAIGHT 1");
    std::string keyword;
    ASSERT_TRUE(tok.nextToken(keyword, " "));
    EXPECT_EQ(keyword, "\tSTRAIGHT");
    LineTokenizer blanks("   LAYERS 0");
    ASSERT_TRUE(blanks.nextToken(keyword, " "));
    EXPECT_EQ(keyword, "LAYERS");
}

TEST(LineTokenizer, QuotedTokensKeepDoubledQuotes)
{
    // The doubled quote stays as two characters. A closing quote ends the token even when text
    // follows it directly.
    EXPECT_EQ(split("x \"a\"\"b\" next"), (std::vector<std::string>{"x", "a\"\"b", "next"}));
    EXPECT_EQ(split("\"two words\"after"), (std::vector<std::string>{"two words", "after"}));
    // A quoted token at the end of a line is its last token.
    EXPECT_EQ(split("name \"Main\""), (std::vector<std::string>{"name", "Main"}));
    EXPECT_EQ(split("\"\""), (std::vector<std::string>{""}));
}

TEST(LineTokenizer, UnclosedQuoteRunsToTheLineEnd)
{
    EXPECT_EQ(split("a \"open text"), (std::vector<std::string>{"a", "open text"}));
    EXPECT_EQ(split("a \""), (std::vector<std::string>{"a", ""}));
    // The quote after x begins a doubled quote, so the rest of the line, unclosed, becomes the
    // token.
    EXPECT_EQ(split("a \"x\"\""), (std::vector<std::string>{"a", "x\"\""}));
}

TEST(LineTokenizer, ExhaustedTokenizerLeavesOutputAlone)
{
    LineTokenizer tok("one");
    std::string out;
    ASSERT_TRUE(tok.nextToken(out, " "));
    out = "unchanged";
    // Once exhausted, every further call returns false, leaves the output string untouched and
    // keeps pos() at npos.
    EXPECT_FALSE(tok.nextToken(out, " "));
    EXPECT_FALSE(tok.nextToken(out, " "));
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(tok.pos(), LineTokenizer::npos);
}

TEST(LineTokenizer, BinaryBytesAreOrdinaryCharacters)
{
    // The explicit length keeps the NUL byte in the line. NUL, 0xff and 0x01 all count as ordinary
    // characters, never as delimiters.
    const std::string line("a\0b \xff\x01", 6);
    const auto t = split(line);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], std::string("a\0b", 3));
    EXPECT_EQ(t[1], "\xff\x01");
}

TEST(ParseInt, ReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"12abc", 12},
                 {"  -7", -7},
                 {"+3", 3},
                 {"0", 0},
                 {"2147483647", 2147483647},
                 {"-2147483648", -2147483647 - 1},
                 {"5.9", 5}};
    for (const Case& c : cases)
        EXPECT_EQ(parseInt(c.text), c.value) << c.text;
}

TEST(ParseInt, FailsWithoutANumberOrOutOfRange)
{
    // Values outside the 32-bit range throw instead of being clamped, and so do blanks or a lone
    // sign.
    for (const char* text : {"abc", "", "-", " ", "2147483648", "-2147483649", "99999999999999999999"})
        EXPECT_THROW(parseInt(text), ParseError) << text;
}

TEST(ParseFloat, HoldsTheNearestSinglePrecisionValue)
{
    // parseFloat rounds to float and widens the result, so it differs from the double nearest 1.8.
    EXPECT_EQ(parseFloat("1.8"), static_cast<double>(1.8f));
    EXPECT_NE(parseFloat("1.8"), 1.8);
    EXPECT_EQ(parseFloat("2.5xyz"), 2.5);
    EXPECT_EQ(parseFloat("-0.125"), -0.125);
    EXPECT_EQ(parseFloat("1e2"), 100.0);
}

TEST(ParseDouble, HoldsTheNearestDouble)
{
    EXPECT_EQ(parseDouble("1.8"), 1.8);
    EXPECT_EQ(parseDouble("  12.5mm"), 12.5);
}

TEST(ParseNumbers, RejectWhatALayoutNeverWrites)
{
    // These texts are rejected by both readers, including "nan" and "inf", which strtod itself
    // accepts.
    for (const char* text : {"abc", "", ".", "-", "nan", "inf", "-infinity"}) {
        EXPECT_THROW(parseFloat(text), ParseError) << text;
        EXPECT_THROW(parseDouble(text), ParseError) << text;
    }
    EXPECT_THROW(parseFloat("1e39"), ParseError);
    EXPECT_THROW(parseDouble("1e309"), ParseError);
    // "0x10" is read as its decimal prefix 0, not as hexadecimal 16.
    EXPECT_EQ(parseDouble("0x10"), 0.0);
    EXPECT_EQ(parseFloat(".5"), 0.5);
}

// The conversions have a quick path for plain decimal fields; whatever it
// takes, the result must be the C library's correctly rounded value.
TEST(ParseNumbers, AgreeWithTheCLibraryOnRandomDecimalFields)
{
    // A fixed seed keeps the 20000 generated fields the same on every run. Each field is a sign
    // prefix, 1 to 13 digits, a fraction 70% of the time, an exponent 30% of the time and a junk
    // tail.
    std::mt19937 rng(20261211);
    const char* signs[] = {"", "-", "+", " ", "\t-"};
    const char* tails[] = {"", "x", "mm", "e", "e+", ".", "0x1"};
    std::uniform_int_distribution<int> digit(0, 9), count(0, 12), exponent(-50, 50), pick(0, 99);
    for (int i = 0; i < 20000; ++i) {
        std::string text = signs[pick(rng) % 5];
        for (int n = count(rng) + 1; n > 0; --n)
            text += char('0' + digit(rng));
        if (pick(rng) < 70) {
            text += '.';
            for (int n = count(rng); n > 0; --n)
                text += char('0' + digit(rng));
        }
        if (pick(rng) < 30)
            text += "e" + std::to_string(exponent(rng));
        text += tails[pick(rng) % 7];

        const float f = std::strtof(text.c_str(), nullptr);
        // Overflow to infinity in the C library is skipped here, because the readers throw in that
        // case.
        if (!std::isinf(f))
            EXPECT_EQ(parseFloat(text), static_cast<double>(f)) << text;
        const double d = std::strtod(text.c_str(), nullptr);
        if (!std::isinf(d))
            EXPECT_EQ(parseDouble(text), d) << text;
        const long l = std::strtol(text.c_str(), nullptr, 10);
        if (l >= INT32_MIN && l <= INT32_MAX && text.find_first_of("0123456789") < 3)
            EXPECT_EQ(parseInt(text), static_cast<int>(l)) << text;
    }
}

// Values beyond the type's range: too large is a failure, too small reads as
// zero of the number's sign, also when the exponent itself is huge.
TEST(ParseNumbers, TellOverflowFromUnderflow)
{
    // Underflow gives a zero that keeps the sign, even for a twenty-digit exponent. 1.4e-45 reads
    // as the smallest positive float and does not become zero.
    EXPECT_EQ(parseFloat("1e-50"), 0.0);
    EXPECT_TRUE(std::signbit(parseFloat("-1e-50")));
    EXPECT_EQ(parseFloat("0.0000000000000000000000000000000000000000000000001"), 0.0);
    EXPECT_EQ(parseDouble("1e-400"), 0.0);
    EXPECT_EQ(parseDouble("+1e-99999999999999999999"), 0.0);
    EXPECT_THROW(parseDouble("1e99999999999999999999"), ParseError);
    EXPECT_THROW(parseFloat("340282356779733661637539395458142568448"), ParseError);
    EXPECT_THROW(parseDouble("-1e400"), ParseError);
    EXPECT_EQ(parseFloat("1.4e-45"), static_cast<double>(1.4e-45f));
}

// A locale whose decimal mark is a comma must not change how a layout's
// numbers read.
TEST(ParseNumbers, IgnoreTheCLocale)
{
    // The current LC_NUMERIC name is saved so it can be restored at the end. The test is skipped
    // when the German locale is not installed.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    EXPECT_EQ(parseDouble("12.75"), 12.75);
    EXPECT_EQ(parseFloat("1.8"), static_cast<double>(1.8f));
    // Values out of range once went to the C library, which stopped at the point.
    EXPECT_EQ(parseDouble("1.5e-400"), 0.0);
    EXPECT_EQ(parseFloat("2.5e-50"), 0.0);
    EXPECT_THROW(parseFloat("3.5e39"), ParseError);
    // The comma is not a decimal mark here, so reading stops at it and gives 2.
    EXPECT_EQ(parseDouble("2,5"), 2.0);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(LineTokenizer, ViewsMatchCopiedTokens)
{
    const char* lines[] = {"STRAIGHT 12\t0  N", "x \"a\"\"b\" next", "a \"open text", "",
                           "T 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"};
    for (const char* text : lines) {
        const std::string line(text);
        // Views must equal the copied tokens one by one. Asking tokenAt for one past the last
        // token throws.
        const std::vector<std::string> copies = LineTokenizer(line).splitTokens(" \t");
        const TokenViews views = LineTokenizer(line).splitViews(" \t");
        ASSERT_EQ(views.size(), copies.size()) << text;
        for (std::size_t i = 0; i < copies.size(); ++i)
            EXPECT_EQ(views[i], copies[i]) << text;
        EXPECT_THROW(tokenAt(views, copies.size()), ParseError);
    }
}

TEST(TokenAt, ReportsMissingFields)
{
    const std::vector<std::string> t = {"a", "b"};
    EXPECT_EQ(tokenAt(t, 1), "b");
    EXPECT_THROW(tokenAt(t, 2), ParseError);
}

} // namespace
