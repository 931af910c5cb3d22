// The code page 932 code of a Unicode character, for the compile-time conversion of literals and
// for the conversion of UTF-8 text at run time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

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

// Whether a code takes two bytes.
constexpr bool isDoubleByteCode(std::uint16_t code) {
    return code > 0xFF;
}

}  // namespace karunemo::text
