/*
 * Encodes the bytes written through a stream buffer as Base64 onto another stream. The bytes
 * gather in in_, which is the whole put area. When in_ fills, on sync and at finish, encodeHeld
 * encodes every complete three-byte group through a table of letter pairs and moves up to two
 * left-over bytes to the front. finish then writes the last partial group with its '=' padding.
 */
#include "export/base64_stream.h"

#include <cstring>

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two letters of every 12 bits, so that three bytes take two lookups.
struct LetterPairs {
    // Index v is 12 bits: its high six bits give the first letter and its low six the second.
    char pairs[4096][2];
    LetterPairs()
    {
        for (unsigned v = 0; v < 4096; ++v) {
            pairs[v][0] = Alphabet[v >> 6];
            pairs[v][1] = Alphabet[v & 63];
        }
    }
};

const LetterPairs& letterPairs()
{
    // A function-local static, built once on first use.
    static const LetterPairs table;
    return table;
}

} // namespace

Base64Buffer::Base64Buffer(std::ostream& out) : out_(out)
{
    setp(in_.data(), in_.data() + in_.size());
}

void Base64Buffer::encodeHeld()
{
    const auto held = static_cast<std::size_t>(pptr() - pbase());
    // With 10 bytes held, 9 are encoded now and 1 is kept.
    const std::size_t whole = held / 3 * 3;
    const auto* bytes = reinterpret_cast<const unsigned char*>(in_.data());
    char* e = encoded_.data();
    const auto& pairs = letterPairs().pairs;
    for (std::size_t i = 0; i < whole; i += 3, e += 4) {
        // The three bytes form 24 bits; the top 12 bits give the first two letters and the bottom
        // 12 bits the last two.
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        std::memcpy(e, pairs[v >> 12], 2);
        std::memcpy(e + 2, pairs[v & 4095], 2);
    }
    // encoded_ holds four letters for every three bytes of in_, so a full in_ always fits.
    out_.write(encoded_.data(), e - encoded_.data());
    const std::size_t rest = held - whole;
    // memmove rather than memcpy, since the kept bytes and the front of in_ are in the same array.
    std::memmove(in_.data(), in_.data() + whole, rest);
    setp(in_.data(), in_.data() + in_.size());
    // Resetting the put area and bumping by rest keeps the left-over bytes counted as held.
    pbump(static_cast<int>(rest));
}

Base64Buffer::int_type Base64Buffer::overflow(int_type c)
{
    encodeHeld();
    // After encodeHeld at most two bytes are held, so there is room for c.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // Success or failure is taken from the state of the target stream.
    return out_ ? traits_type::not_eof(c) : traits_type::eof();
}

int Base64Buffer::sync()
{
    encodeHeld();
    return out_ ? 0 : -1;
}

void Base64Buffer::finish()
{
    encodeHeld();
    const auto rest = static_cast<std::size_t>(pptr() - pbase());
    if (rest > 0) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(in_.data());
        // One byte 'M' is written as "TQ=="; two bytes give three letters and one '='.
        const unsigned v = (bytes[0] << 16) | (rest > 1 ? bytes[1] << 8 : 0);
        const char group[4] = {Alphabet[v >> 18], Alphabet[(v >> 12) & 63],
                               rest > 1 ? Alphabet[(v >> 6) & 63] : '=', '='};
        out_.write(group, 4);
    }
    // The put area is emptied, so a later finish writes nothing.
    setp(in_.data(), in_.data() + in_.size());
}
