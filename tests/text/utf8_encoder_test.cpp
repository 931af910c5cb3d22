// The UTF-8 encoder against the decoder that shares its table: every character comes back as
// itself, in the shortest form.
#include "text/utf8_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "text/utf8_decoder.h"

namespace karunemo::text {
namespace {

// Copies the encoder's chars into char8_t, the type the decoder reads, and passes only the encoded
// length, so the zero padding behind a short character is never decoded.
constexpr DecodedUtf8 roundTrip(char32_t codePoint) {
    const EncodedUtf8 encoded = encodeUtf8(codePoint);
    std::array<char8_t, 4> bytes{};
    for (std::size_t index = 0; index < encoded.length; ++index) {
        bytes[index] = static_cast<char8_t>(encoded.bytes[index]);
    }
    return decodeUtf8At({bytes.data(), encoded.length}, 0);
}

// The last character of each length and the first of the next: 0x7FF fills the 5 + 6 payload bits
// of two bytes (DF BF), so 0x800 needs three (E0 A0 80).
TEST(Utf8Encoder, WritesEachFormAtItsBounds) {
    static_assert(encodeUtf8(0x7F).view() == "\x7F");
    static_assert(encodeUtf8(0x80).view() == "\xC2\x80");
    static_assert(encodeUtf8(0x7FF).view() == "\xDF\xBF");
    static_assert(encodeUtf8(0x800).view() == "\xE0\xA0\x80");
    static_assert(encodeUtf8(0xFFFF).view() == "\xEF\xBF\xBF");
    static_assert(encodeUtf8(0x10000).view() == "\xF0\x90\x80\x80");
    static_assert(encodeUtf8(0x10FFFF).view() == "\xF4\x8F\xBF\xBF");
    static_assert(roundTrip(0x10FFFF).codePoint == 0x10FFFF);
}

TEST(Utf8Encoder, EveryCharacterReadsBackAsItself) {
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            continue;  // surrogates are no characters
        }
        const DecodedUtf8 decoded = roundTrip(codePoint);
        // ASSERT rather than EXPECT ends the test at the first mismatch, where a broken encoder
        // could otherwise report over a million.
        ASSERT_TRUE(decoded.valid) << std::hex << static_cast<std::uint32_t>(codePoint);
        ASSERT_EQ(decoded.codePoint, codePoint);
        ASSERT_EQ(decoded.length, encodeUtf8(codePoint).length);
    }
}

}  // namespace
}  // namespace karunemo::text
