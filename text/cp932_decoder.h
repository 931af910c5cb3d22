// Reading code page 932 bytes one character at a time, for the conversions to UTF-8 and UTF-16,
// and the byte rules that tell its characters apart.
#pragma once

#include <cstddef>
#include <string_view>

namespace karunemo::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Whether `byte` starts a two-byte character in code page 932.
constexpr bool isCp932LeadByte(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Whether `byte` can follow a lead byte as the second byte of a character.
constexpr bool isCp932TrailByte(unsigned byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Whether `byte` is a character by itself: ASCII, or a half-width katakana. 80, A0 and FD to FF
// start nothing; a lead byte starts a pair.
constexpr bool isCp932SingleByte(unsigned byte) {
    return byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF);
}

// The length of the character that starts at `position` in `cp932` (which must be before its
// end): 2 for a lead byte with a trail byte after it, otherwise 1. A lead byte at the end, or
// before a byte that cannot follow it, stands alone, so the byte after it is read afresh.
constexpr std::size_t cp932CharacterLength(std::string_view cp932, std::size_t position) {
    const bool pair = isCp932LeadByte(static_cast<unsigned char>(cp932[position])) &&
                      position + 1 < cp932.size() &&
                      isCp932TrailByte(static_cast<unsigned char>(cp932[position + 1]));
    return pair ? 2 : 1;
}

// Decodes the character that starts at `position` in `cp932` (which must be before its end),
// moves `position` past it and returns its code point. A byte or pair that code page 932 does not
// define gives U+FFFD REPLACEMENT CHARACTER; an undefined pair costs only its lead byte, so the
// byte after it is read afresh.
char32_t decodeCp932At(std::string_view cp932, std::size_t& position);

}  // namespace karunemo::text
