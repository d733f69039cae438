/*
 * Loads the whole layout text into memory once and hands out its lines as views or copies,
 * counting them. Both constructors read everything through appendRest, and readLine moves an
 * offset through that text.
 */
#include "base/layout_stream.h"

#include <filesystem>
#include <fstream>

namespace {

// Appends the rest of a stream to text, the known part in one read.
void appendRest(std::istream& in, std::string& text, std::uintmax_t expected)
{
    if (expected > 0) {
        const std::string::size_type start = text.size();
        text.resize(start + expected);
        in.read(text.data() + start, static_cast<std::streamsize>(expected));
        // The size is only a hint: a shorter file is cut to what was read, and any excess is taken
        // by the chunk loop below.
        text.resize(start + static_cast<std::string::size_type>(in.gcount()));
    }
    char chunk[1 << 16];
    // A last partial read sets failbit but still reports gcount, so that piece is appended before
    // the loop stops.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<std::string::size_type>(in.gcount()));
}

} // namespace

LayoutStream::LayoutStream(std::istream& in)
{
    if (!in.good()) {
        ended_ = true;
        return;
    }
    appendRest(in, text_, 0);
}

LayoutStream LayoutStream::fromFile(const std::string& path)
{
    LayoutStream stream;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        stream.ended_ = true;
        return stream;
    }
    std::error_code error;
    std::uintmax_t size = 0;
    if (std::filesystem::is_regular_file(path, error))
        size = std::filesystem::file_size(path, error);
    appendRest(file, stream.text_, error ? 0 : size);
    return stream;
}

bool LayoutStream::readLine(std::string_view& line)
{
    if (ended_ || next_ >= text_.size()) {
        ended_ = true;
        return false;
    }
    const std::string::size_type start = next_;
    std::string::size_type end = text_.find('\n', start);
    if (end == std::string::npos) {
        end = text_.size();
        next_ = end;
        ended_ = true;
    } else {
        next_ = end + 1;
    }
    // A carriage return before the newline is dropped, so "ab\r\n" gives "ab".
    if (end > start && text_[end - 1] == '\r')
        --end;
    line = std::string_view(text_).substr(start, end - start);
    ++lineNumber_;
    return true;
}

bool LayoutStream::readLine(std::string& line)
{
    std::string_view view;
    if (!readLine(view))
        return false;
    line.assign(view);
    return true;
}
