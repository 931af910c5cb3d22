// Program texts written as UTF-8 literals and turned into code page 932 bytes at compile time:
// cp932<u8"カルネモ\n"> is a std::string_view over those bytes in static storage, and
// utf8<u8"カルネモ\n"> one over the literal's own UTF-8 bytes, for code that meets both forms.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "text/cp932_table.h"

namespace karunemo::text {

// A UTF-8 string literal carried as a template argument. N counts the terminating NUL.
template <std::size_t N>
struct Utf8Literal {
    char8_t bytes[N];

    consteval Utf8Literal(const char8_t (&literal)[N]) { std::copy_n(literal, N, bytes); }

    constexpr std::u8string_view view() const { return {bytes, N - 1}; }
};

namespace detail {

// These are never defined and not constexpr: reaching one during constant evaluation stops the
// compiler with the function's name in its message.
void literal_is_not_valid_utf8();
void character_has_no_code_page_932_form();

struct DecodedCharacter {
    char32_t codePoint;
    std::size_t length;
};

constexpr DecodedCharacter decodeUtf8At(std::u8string_view utf8, std::size_t position) {
    const unsigned lead = utf8[position];
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        literal_is_not_valid_utf8();
    }
    if (position + length > utf8.size()) {
        literal_is_not_valid_utf8();
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned continuation = utf8[position + i];
        if ((continuation & 0xC0) != 0x80) {
            literal_is_not_valid_utf8();
        }
        codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    return {codePoint, length};
}

// Binary search: a linear scan of the table per character would exceed the compilers' limits on
// constant evaluation.
constexpr std::uint16_t cp932CodeOf(char32_t codePoint) {
    const auto found = std::lower_bound(
        kUnicodeToCp932.begin(), kUnicodeToCp932.end(), codePoint,
        [](const Cp932Mapping& entry, char32_t key) { return entry.codePoint < key; });
    if (found == kUnicodeToCp932.end() || found->codePoint != codePoint) {
        character_has_no_code_page_932_form();
    }
    return found->code;
}

constexpr std::size_t cp932Length(std::u8string_view utf8) {
    std::size_t length = 0;
    for (std::size_t position = 0; position < utf8.size();) {
        const DecodedCharacter character = decodeUtf8At(utf8, position);
        length += cp932CodeOf(character.codePoint) > 0xFF ? 2 : 1;
        position += character.length;
    }
    return length;
}

template <Utf8Literal literal>
consteval auto encodeCp932() {
    constexpr std::u8string_view utf8 = literal.view();
    std::array<char, cp932Length(utf8)> encoded{};
    std::size_t out = 0;
    for (std::size_t position = 0; position < utf8.size();) {
        const DecodedCharacter character = decodeUtf8At(utf8, position);
        const std::uint16_t code = cp932CodeOf(character.codePoint);
        if (code > 0xFF) {
            encoded[out++] = static_cast<char>(code >> 8);
        }
        encoded[out++] = static_cast<char>(code & 0xFF);
        position += character.length;
    }
    return encoded;
}

template <Utf8Literal literal>
inline constexpr auto kEncodedCp932 = encodeCp932<literal>();

template <Utf8Literal literal>
consteval auto copyUtf8() {
    std::array<char, literal.view().size()> bytes{};
    std::copy(literal.view().begin(), literal.view().end(), bytes.begin());
    return bytes;
}

template <Utf8Literal literal>
inline constexpr auto kUtf8Bytes = copyUtf8<literal>();

}  // namespace detail

template <Utf8Literal literal>
inline constexpr std::string_view cp932{detail::kEncodedCp932<literal>.data(),
                                        detail::kEncodedCp932<literal>.size()};

template <Utf8Literal literal>
inline constexpr std::string_view utf8{detail::kUtf8Bytes<literal>.data(),
                                       detail::kUtf8Bytes<literal>.size()};

}  // namespace karunemo::text
