#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A number field of a record line that does not convert (no leading number,
// or a value outside the target type's range).
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tokens of one line as views into that line: valid while the line is.
// The tokens of a usual record line fit without an allocation.
class TokenViews {
public:
    TokenViews() {} // the inline room is written before it is read
    void push_back(std::string_view token)
    {
        if (size_ < kInline)
            inline_[size_] = {token.data(), token.size()};
        else
            more_.push_back(token);
        ++size_;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view operator[](std::size_t i) const
    {
        return i < kInline ? std::string_view(inline_[i].data, inline_[i].size) : more_[i - kInline];
    }

private:
    struct Span {
        const char* data;
        std::size_t size;
    };
    static constexpr std::size_t kInline = 16;
    Span inline_[kInline];
    std::vector<std::string_view> more_;
    std::size_t size_ = 0;
};

// Splits one line of a layout file into tokens. A token is a run of characters
// outside the delimiter set, or a double-quoted string (doubled quotes stay
// as two characters; a missing closing quote runs the token to the line end).
// The tokenizer looks at the caller's line without copying it, so the line
// must outlive the tokenizer and every view it hands out.
class LineTokenizer {
public:
    static constexpr std::string_view::size_type npos = std::string_view::npos;

    explicit LineTokenizer(std::string_view line) : line_(line) {}
    explicit LineTokenizer(const char* line) : line_(line) {}
    explicit LineTokenizer(const std::string& line) : line_(line) {}
    // A temporary string would be gone before its tokens are read.
    explicit LineTokenizer(std::string&&) = delete;

    bool nextToken(std::string_view& out, const char* delimiters);
    bool nextToken(std::string& out, const char* delimiters);
    std::vector<std::string> splitTokens(const char* delimiters);
    // The same tokens as views into the line, without a copy of each.
    TokenViews splitViews(const char* delimiters);

    std::string_view line() const { return line_; }
    std::string_view::size_type pos() const { return pos_; }

private:
    std::string_view line_;
    std::string_view::size_type pos_ = 0;
};

// Number conversions shared by every record: base 10, leading white space
// skipped, the longest numeric prefix converted and the rest ignored. They
// never depend on the C locale. Each throws ParseError when the token holds no
// number or it is out of range (a value too small for the type reads as zero).
int parseInt(std::string_view token);
double parseFloat(std::string_view token); // nearest 32-bit float, widened
double parseDouble(std::string_view token);

// Token i of a split record line, or ParseError naming the missing field when
// the line is shorter. Keeps every record reader from reading past the end.
const std::string& tokenAt(const std::vector<std::string>& tokens, std::size_t i);
std::string_view tokenAt(const TokenViews& tokens, std::size_t i);

// The load message for a line of a record that could not be read.
std::string recordMessage(int lineNumber, const std::string& keyword, int number, const std::string& why);

// Removes blanks, tabs, line feeds, carriage returns, vertical tabs and form
// feeds from the front of a line.
std::string trimLeft(const std::string& line);
std::string_view trimLeft(std::string_view line);
