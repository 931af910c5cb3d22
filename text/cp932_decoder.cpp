#include "text/cp932_decoder.h"

#include <algorithm>
#include <cstdint>

#include "text/cp932_table.h"

namespace karunemo::text {
namespace {

// Every pair the table defines is a lead byte and a trail byte, so a pair that
// cp932CharacterLength turns away is one the table would not find.
static_assert(std::ranges::all_of(kCp932ToUnicode, [](const Cp932Mapping& entry) {
    return entry.code <= 0xFF ||
           (isCp932LeadByte(entry.code >> 8) && isCp932TrailByte(entry.code & 0xFF));
}));

const Cp932Mapping* findCode(std::uint16_t code) {
    const auto found = std::lower_bound(
        kCp932ToUnicode.begin(), kCp932ToUnicode.end(), code,
        [](const Cp932Mapping& entry, std::uint16_t key) { return entry.code < key; });
    if (found == kCp932ToUnicode.end() || found->code != code) {
        return nullptr;
    }
    return &*found;
}

}  // namespace

char32_t decodeCp932At(std::string_view cp932, std::size_t& position) {
    const unsigned byte = static_cast<unsigned char>(cp932[position]);
    if (byte < 0x80) {
        ++position;
        return byte;
    }
    if (cp932CharacterLength(cp932, position) == 2) {
        const auto code =
            static_cast<std::uint16_t>(byte << 8 | static_cast<unsigned char>(cp932[position + 1]));
        if (const Cp932Mapping* mapping = findCode(code)) {
            position += 2;
            return mapping->codePoint;
        }
    }
    ++position;
    const Cp932Mapping* mapping = findCode(static_cast<std::uint16_t>(byte));
    return mapping != nullptr ? mapping->codePoint : kReplacementCharacter;
}

}  // namespace karunemo::text
