#pragma once

#include <array>
#include <ostream>
#include <streambuf>

// A stream buffer that writes what it is given to another stream as Base64
// (RFC 4648, no line breaks), so that a large binary part is encoded as it is
// written, without a copy of it in memory. finish() writes the last group
// with its padding; no more may be written after it.
class Base64Buffer : public std::streambuf {
public:
    explicit Base64Buffer(std::ostream& out);
    Base64Buffer(const Base64Buffer&) = delete;
    Base64Buffer& operator=(const Base64Buffer&) = delete;

    void finish();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Encodes the whole groups of three bytes held and keeps the rest.
    void encodeHeld();

    std::ostream& out_;
    std::array<char, 3 * 16384> in_{};
    std::array<char, 4 * 16384> encoded_{};
};
