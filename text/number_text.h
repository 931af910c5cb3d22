// Texts with one "%d" placeholder, such as the counter text, the test pack's slot labels and the
// tally's figures, filled in with a number as "%d" writes it.
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/cp932_literal.h"

namespace karunemo::text {

inline constexpr std::string_view kNumberPlaceholder = "%d";

// True when `format` holds exactly one "%d". Meant for static_assert on the program's own texts.
constexpr bool hasOnePlaceholder(std::string_view format) {
    const std::size_t first = format.find(kNumberPlaceholder);
    return first != std::string_view::npos &&
           format.find(kNumberPlaceholder, first + kNumberPlaceholder.size()) ==
               std::string_view::npos;
}

// What `format` shows before its number, such as a slot's label without the number.
constexpr std::string_view textBeforeNumber(std::string_view format) {
    return format.substr(0, format.find(kNumberPlaceholder));
}

// A format with its placeholder replaced by a number in plain decimal, as "%d" writes it. The
// program's formats are short, so a fixed buffer is enough and nothing goes to the heap.
class NumberText {
  public:
    static constexpr std::size_t kCapacity = 128;
    // The longest 64-bit number in decimal, with its sign: -9223372036854775808.
    static constexpr std::size_t kLongestNumber = 20;

    // Whether `format`, filled with any number, fits the buffer.
    static constexpr bool fits(std::string_view format) {
        return format.size() - kNumberPlaceholder.size() + kLongestNumber <= kCapacity;
    }

    // `format` must satisfy hasOnePlaceholder and fits.
    template <std::integral Number>
    NumberText(std::string_view format, Number number) {
        const std::string_view before = textBeforeNumber(format);
        const std::string_view after = format.substr(before.size() + kNumberPlaceholder.size());
        char* out = before.copy(bytes_.data(), before.size()) + bytes_.data();
        out = std::to_chars(out, bytes_.data() + bytes_.size(), number).ptr;
        out += after.copy(out, after.size());
        size_ = static_cast<std::size_t>(out - bytes_.data());
    }

    std::string_view view() const { return {bytes_.data(), size_}; }

  private:
    std::array<char, kCapacity> bytes_{};
    std::size_t size_ = 0;
};

// Appends `format` filled with `number` to `out`.
template <std::integral Number>
void appendFilled(std::string& out, std::string_view format, Number number) {
    out += NumberText(format, number).view();
}

// Appends `number` in full-width digits (０ to ９) in code page 932, as the menu numbers its
// entries.
inline void appendFullWidthNumber(std::string& out, std::uint64_t number) {
    constexpr std::string_view kDigits = cp932<u8"０１２３４５６７８９">;
    constexpr std::size_t kDigitBytes = kDigits.size() / 10;
    std::array<char, 20> decimal{};
    const char* end = std::to_chars(decimal.data(), decimal.data() + decimal.size(), number).ptr;
    for (const char* digit = decimal.data(); digit != end; ++digit) {
        out += kDigits.substr(static_cast<std::size_t>(*digit - '0') * kDigitBytes, kDigitBytes);
    }
}

}  // namespace karunemo::text
