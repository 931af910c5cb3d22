// Texts with one "%d" placeholder, such as the counter text and the test pack's slot labels, and
// the fixed-size buffer that holds one of them filled in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace karunemo::text {

inline constexpr std::string_view kNumberPlaceholder = "%d";

// True when `format` holds exactly one "%d". Meant for static_assert on the program's own texts.
constexpr bool hasOnePlaceholder(std::string_view format) {
    const std::size_t first = format.find(kNumberPlaceholder);
    return first != std::string_view::npos &&
           format.find(kNumberPlaceholder, first + kNumberPlaceholder.size()) ==
               std::string_view::npos;
}

// A format with its placeholder replaced by a number in plain decimal, as "%d" writes it. The
// program's formats are short, so a fixed buffer is enough and nothing goes to the heap.
class NumberText {
  public:
    static constexpr std::size_t kCapacity = 128;

    // `format` must satisfy hasOnePlaceholder and be shorter than kCapacity minus eleven bytes.
    NumberText(std::string_view format, std::int32_t number);

    std::string_view view() const { return {bytes_.data(), size_}; }

  private:
    std::array<char, kCapacity> bytes_{};
    std::size_t size_ = 0;
};

}  // namespace karunemo::text
