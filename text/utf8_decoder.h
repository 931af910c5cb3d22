// Decoding UTF-8 one character at a time, for the literals turned into code page 932 at compile
// time and for UTF-8 text that arrives while the program runs.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace karunemo::text {

// One form of UTF-8 sequence: a lead byte whose bits under `leadMask` are `leadValue` starts a
// sequence of `length` bytes, whose lead byte gives the bits under `payloadMask` and each
// continuation byte six more. The code point must lie from `first` to `last`: a smaller one is an
// over-long form, which would let one character pass for another.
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

struct DecodedUtf8 {
    char32_t codePoint;
    // The bytes it took: a sequence that breaks off takes only its first byte, so that the next
    // byte is read afresh; an over-long form takes all of its bytes.
    std::size_t length;
    bool valid;
};

// The character of `utf8` that starts at `position`, which must be before its end.
constexpr DecodedUtf8 decodeUtf8At(std::u8string_view utf8, std::size_t position) {
    const unsigned lead = utf8[position];
    for (const Utf8SequenceForm& form : kUtf8SequenceForms) {
        if ((lead & form.leadMask) != form.leadValue) {
            continue;
        }
        if (position + form.length > utf8.size()) {
            return {0, 1, false};
        }
        char32_t codePoint = lead & form.payloadMask;
        for (std::size_t index = 1; index < form.length; ++index) {
            const unsigned continuation = utf8[position + index];
            if ((continuation & kContinuationMask) != kContinuationValue) {
                return {0, 1, false};
            }
            codePoint = (codePoint << 6) | (continuation & kContinuationPayload);
        }
        return {codePoint, form.length, codePoint >= form.first && codePoint <= form.last};
    }
    return {0, 1, false};
}

static_assert(decodeUtf8At(u8"\u3042", 0).codePoint == 0x3042);  // U+3042 Hiragana Letter A
static_assert(!decodeUtf8At(u8"\xC0\xAF", 0).valid && decodeUtf8At(u8"\xC0\xAF", 0).length == 2);
static_assert(!decodeUtf8At(u8"\xE3\x81", 0).valid && decodeUtf8At(u8"\xE3\x81", 0).length == 1);

}  // namespace karunemo::text
