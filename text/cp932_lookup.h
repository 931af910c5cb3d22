// The code page 932 code of a Unicode character and the bytes of a code, for the compile-time
// conversion of literals and for the conversion of UTF-8 text at run time.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/cp932_table.h"

namespace karunemo::text {

// The code Windows writes for `codePoint` (a byte below 0x100, otherwise lead byte times 256 plus
// trail byte), or nothing when code page 932 cannot write it. A binary search: a linear scan per
// character would run into the compilers' limits on constant evaluation.
constexpr std::optional<std::uint16_t> cp932CodeOf(char32_t codePoint) {
    const auto found = std::lower_bound(
        kUnicodeToCp932.begin(), kUnicodeToCp932.end(), codePoint,
        [](const Cp932Mapping& entry, char32_t key) { return entry.codePoint < key; });
    if (found == kUnicodeToCp932.end() || found->codePoint != codePoint) {
        return std::nullopt;
    }
    return found->code;
}

struct Cp932Bytes {
    std::array<char, 2> bytes;
    std::size_t length;

    constexpr std::string_view view() const { return {bytes.data(), length}; }
};

// The bytes of `code`: the byte itself below 0x100, otherwise its lead byte and its trail byte.
constexpr Cp932Bytes cp932BytesOf(std::uint16_t code) {
    if (code > 0xFF) {
        return {{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}, 2};
    }
    return {{static_cast<char>(code), '\0'}, 1};
}

static_assert(cp932BytesOf(0x82A0).view() == "\x82\xA0");  // U+3042 Hiragana Letter A
static_assert(cp932BytesOf(0xB1).view() == "\xB1");        // U+FF71 Halfwidth Katakana Letter A

}  // namespace karunemo::text
