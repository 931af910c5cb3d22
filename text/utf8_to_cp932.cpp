#include "text/utf8_to_cp932.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "text/cp932_table.h"

namespace karunemo::text {
namespace {

constexpr char kUnwritable = '?';

struct Decoded {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// One character of `utf8` at `position`. A sequence that breaks off yields one invalid byte, so
// that the next byte is read afresh; an over-long form is one invalid character.
Decoded decodeAt(std::u8string_view utf8, std::size_t position) {
    const unsigned lead = utf8[position];
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {0, 1, false};
    }
    if (position + length > utf8.size()) {
        return {0, 1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned continuation = utf8[position + i];
        if ((continuation & 0xC0) != 0x80) {
            return {0, 1, false};
        }
        codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    // Over-long forms would let one character pass for another.
    return {codePoint, length, codePoint >= smallest};
}

}  // namespace

void appendCp932FromUtf8(std::u8string_view utf8, std::string& cp932) {
    for (std::size_t position = 0; position < utf8.size();) {
        const Decoded character = decodeAt(utf8, position);
        position += character.length;
        const auto found = std::lower_bound(
            kUnicodeToCp932.begin(), kUnicodeToCp932.end(), character.codePoint,
            [](const Cp932Mapping& entry, char32_t key) { return entry.codePoint < key; });
        if (!character.valid || found == kUnicodeToCp932.end() ||
            found->codePoint != character.codePoint) {
            cp932 += kUnwritable;
            continue;
        }
        if (found->code > 0xFF) {
            cp932 += static_cast<char>(found->code >> 8);
        }
        cp932 += static_cast<char>(found->code & 0xFF);
    }
}

}  // namespace karunemo::text
