#pragma once

#include <istream>
#include <string>
#include <string_view>

// The layout file as a sequence of lines, counting them so that a record that
// cannot be read can be reported by its line number. Line ends "\r\n" and "\n"
// both end a line; the last line need not end with one. The text is taken in
// one piece when the stream is made and lines are handed out from it.
class LayoutStream {
public:
    // Takes everything the stream has left.
    explicit LayoutStream(std::istream& in);
    // Reads a whole file; one that cannot be read gives a stream that is not good.
    static LayoutStream fromFile(const std::string& path);

    // Reads the next line; false when nothing was left to read.
    bool readLine(std::string& line);
    // The same as a view into the stream's text, valid while the stream lives.
    bool readLine(std::string_view& line);

    // False once the end of the text has been met (or nothing could be read).
    bool good() const { return !ended_; }
    // The length of the whole text in bytes.
    std::size_t size() const { return text_.size(); }
    // Number of the line read last (1 for the first line).
    int lineNumber() const { return lineNumber_; }

private:
    LayoutStream() = default;

    std::string text_;
    std::string::size_type next_ = 0;
    bool ended_ = false;
    int lineNumber_ = 0;
};
