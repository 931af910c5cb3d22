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

class NumberFormat;

// A format with its placeholder replaced by a number in plain decimal, as "%d" writes it. The
// program's formats are short, so a fixed buffer is enough and nothing goes to the heap.
class NumberText {
  public:
    static constexpr std::size_t kCapacity = 128;
    // The longest 64-bit number in decimal, with its sign: -9223372036854775808.
    static constexpr std::size_t kLongestNumber = 20;

    template <std::integral Number>
    NumberText(NumberFormat format, Number number);

    std::string_view view() const { return {bytes_.data(), size_}; }

  private:
    std::array<char, kCapacity> bytes_{};
    std::size_t size_ = 0;
};

namespace detail {

// These are never defined and not constexpr: reaching one while a format is checked stops the
// compiler with the function's name in its message.
void format_has_no_number_placeholder();
void format_has_more_than_one_number_placeholder();
void format_is_too_long_for_number_text();

}  // namespace detail

// A text that holds exactly one "%d" and, filled with any number, fits a NumberText. It is made
// only at compile time from one of the program's own texts, so a wrong one stops the build.
class NumberFormat {
  public:
    // A literal, such as "%d", without its terminating NUL.
    template <std::size_t N>
    consteval NumberFormat(const char (&literal)[N])
        : NumberFormat(std::string_view(literal, N - 1)) {}

    consteval NumberFormat(std::string_view format) : format_(format) {
        const std::size_t placeholder = format.find(kNumberPlaceholder);
        if (placeholder == std::string_view::npos) {
            detail::format_has_no_number_placeholder();
        }
        if (format.find(kNumberPlaceholder, placeholder + kNumberPlaceholder.size()) !=
            std::string_view::npos) {
            detail::format_has_more_than_one_number_placeholder();
        }
        if (format.size() - kNumberPlaceholder.size() + NumberText::kLongestNumber >
            NumberText::kCapacity) {
            detail::format_is_too_long_for_number_text();
        }
    }

    constexpr std::string_view view() const { return format_; }

    // What the format shows before its number, such as a slot's label without the number.
    constexpr std::string_view textBeforeNumber() const {
        return format_.substr(0, format_.find(kNumberPlaceholder));
    }

    constexpr std::string_view textAfterNumber() const {
        return format_.substr(textBeforeNumber().size() + kNumberPlaceholder.size());
    }

  private:
    std::string_view format_;
};

template <std::integral Number>
NumberText::NumberText(NumberFormat format, Number number) {
    const std::string_view before = format.textBeforeNumber();
    const std::string_view after = format.textAfterNumber();
    char* out = before.copy(bytes_.data(), before.size()) + bytes_.data();
    out = std::to_chars(out, bytes_.data() + bytes_.size(), number).ptr;
    out += after.copy(out, after.size());
    size_ = static_cast<std::size_t>(out - bytes_.data());
}

// Appends `format` filled with `number` to `out`.
template <std::integral Number>
void appendFilled(std::string& out, NumberFormat format, Number number) {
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
