// Decoding UTF-8 one character at a time, for the literals turned into code page 932 at compile
// time and for UTF-8 text that arrives while the program runs.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/utf8_sequence_forms.h"

namespace karunemo::text {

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
            codePoint = (codePoint << kContinuationBits) | (continuation & kContinuationPayload);
        }
        return {codePoint, form.length, codePoint >= form.first && codePoint <= form.last};
    }
    return {0, 1, false};
}

static_assert(decodeUtf8At(u8"\u3042", 0).codePoint == 0x3042);  // U+3042 Hiragana Letter A
static_assert(!decodeUtf8At(u8"\xC0\xAF", 0).valid && decodeUtf8At(u8"\xC0\xAF", 0).length == 2);
static_assert(!decodeUtf8At(u8"\xE3\x81", 0).valid && decodeUtf8At(u8"\xE3\x81", 0).length == 1);

}  // namespace karunemo::text
