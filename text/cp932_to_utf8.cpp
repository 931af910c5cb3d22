#include "text/cp932_to_utf8.h"

#include <algorithm>

#include "text/cp932_table.h"

namespace karunemo::text {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isLeadByte(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

const Cp932Mapping* findCode(std::uint16_t code) {
    const auto found = std::lower_bound(
        kCp932ToUnicode.begin(), kCp932ToUnicode.end(), code,
        [](const Cp932Mapping& entry, std::uint16_t key) { return entry.code < key; });
    if (found == kCp932ToUnicode.end() || found->code != code) {
        return nullptr;
    }
    return &*found;
}

void appendCodePoint(char32_t codePoint, std::string& utf8) {
    if (codePoint < 0x80) {
        utf8 += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Code page 932 reaches no further than the Basic Multilingual Plane.
        utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

void appendUtf8FromCp932(std::string_view cp932, std::string& utf8) {
    for (std::size_t position = 0; position < cp932.size();) {
        const unsigned byte = static_cast<unsigned char>(cp932[position]);
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
            ++position;
            continue;
        }
        std::uint16_t code = static_cast<std::uint16_t>(byte);
        std::size_t length = 1;
        if (isLeadByte(byte) && position + 1 < cp932.size()) {
            code = static_cast<std::uint16_t>(byte << 8 |
                                              static_cast<unsigned char>(cp932[position + 1]));
            length = 2;
        }
        const Cp932Mapping* mapping = findCode(code);
        if (mapping == nullptr && length == 2) {
            // An invalid pair: replace the lead byte alone and read the next byte afresh.
            length = 1;
        }
        appendCodePoint(mapping != nullptr ? mapping->codePoint : kReplacementCharacter, utf8);
        position += length;
    }
}

}  // namespace karunemo::text
