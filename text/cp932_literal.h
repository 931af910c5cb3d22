// Program texts written as UTF-8 literals and turned into code page 932 bytes at compile time:
// cp932<u8"カルネモ\n"> is a std::string_view over those bytes in static storage, and
// utf8<u8"カルネモ\n"> one over the literal's own UTF-8 bytes, for code that meets both forms.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/cp932_lookup.h"
#include "text/utf8_decoder.h"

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

// A character of a literal, stopping the compiler when the literal is not valid UTF-8.
constexpr DecodedUtf8 decodeLiteralAt(std::u8string_view utf8, std::size_t position) {
    const DecodedUtf8 character = decodeUtf8At(utf8, position);
    if (!character.valid) {
        literal_is_not_valid_utf8();
    }
    return character;
}

constexpr std::uint16_t literalCodeOf(char32_t codePoint) {
    const std::optional<std::uint16_t> code = cp932CodeOf(codePoint);
    if (!code) {
        character_has_no_code_page_932_form();
    }
    return *code;
}

constexpr std::size_t cp932Length(std::u8string_view utf8) {
    std::size_t length = 0;
    for (std::size_t position = 0; position < utf8.size();) {
        const DecodedUtf8 character = decodeLiteralAt(utf8, position);
        length += cp932BytesOf(literalCodeOf(character.codePoint)).length;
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
        const DecodedUtf8 character = decodeLiteralAt(utf8, position);
        const Cp932Bytes bytes = cp932BytesOf(literalCodeOf(character.codePoint));
        for (const char byte : bytes.view()) {
            encoded[out++] = byte;
        }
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
