// The forms a UTF-8 sequence takes, one row each: what the decoder reads and the encoder writes,
// so that the two cannot disagree.
#pragma once

#include <array>
#include <cstddef>

namespace karunemo::text {

// One form of UTF-8 sequence: a lead byte whose bits under `leadMask` are `leadValue` starts a
// sequence of `length` bytes, whose lead byte gives the bits under `payloadMask` and each
// continuation byte kContinuationBits more. The code point must lie from `first` to `last`: a
// smaller one is an over-long form, which would let one character pass for another.
struct Utf8SequenceForm {
    unsigned leadMask;
    unsigned leadValue;
    unsigned payloadMask;
    std::size_t length;
    char32_t first;
    char32_t last;
};

// clang-format off
inline constexpr std::array<Utf8SequenceForm, 4> kUtf8SequenceForms = {{
    // leadMask  leadValue  payloadMask  length  first     last
    {  0x80,     0x00,      0x7F,        1,      0x0000,   0x007F   },
    {  0xE0,     0xC0,      0x1F,        2,      0x0080,   0x07FF   },
    {  0xF0,     0xE0,      0x0F,        3,      0x0800,   0xFFFF   },
    {  0xF8,     0xF0,      0x07,        4,      0x10000,  0x10FFFF },
}};
// clang-format on

inline constexpr unsigned kContinuationMask = 0xC0;
inline constexpr unsigned kContinuationValue = 0x80;
inline constexpr unsigned kContinuationPayload = 0x3F;
inline constexpr unsigned kContinuationBits = 6;

}  // namespace karunemo::text
