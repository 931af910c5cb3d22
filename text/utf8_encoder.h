// Writing a character in UTF-8, for text shown on a console that reads UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "text/utf8_sequence_forms.h"

namespace karunemo::text {

struct EncodedUtf8 {
    std::array<char, 4> bytes;
    std::size_t length;

    constexpr std::string_view view() const { return {bytes.data(), length}; }
};

// The bytes of `codePoint`, which must be a Unicode scalar value, in the shortest form that holds
// it.
constexpr EncodedUtf8 encodeUtf8(char32_t codePoint) {
    EncodedUtf8 encoded{};
    for (const Utf8SequenceForm& form : kUtf8SequenceForms) {
        if (codePoint > form.last) {
            continue;
        }
        std::size_t shift = kContinuationBits * (form.length - 1);
        encoded.bytes[0] =
            static_cast<char>(form.leadValue | ((codePoint >> shift) & form.payloadMask));
        for (std::size_t index = 1; index < form.length; ++index) {
            shift -= kContinuationBits;
            encoded.bytes[index] = static_cast<char>(kContinuationValue |
                                                     ((codePoint >> shift) & kContinuationPayload));
        }
        encoded.length = form.length;
        return encoded;
    }
    return encoded;
}

static_assert(encodeUtf8(0x3042).view() == "\xE3\x81\x82");  // U+3042 Hiragana Letter A

}  // namespace karunemo::text
