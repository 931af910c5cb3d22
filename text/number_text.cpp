/*
 * Writes three pieces one after another into the fixed buffer: the text before the placeholder,
 * the number in decimal and the text after it. The size is where writing stopped.
 */
#include "text/number_text.h"

#include <algorithm>
#include <charconv>

namespace karunemo::text {

NumberText::NumberText(std::string_view format, std::int32_t number) {
    const std::size_t placeholder = format.find(kNumberPlaceholder);
    char* out = std::copy_n(format.data(), placeholder, bytes_.data());
    out = std::to_chars(out, bytes_.data() + bytes_.size(), number).ptr;
    const std::string_view rest = format.substr(placeholder + kNumberPlaceholder.size());
    out = std::copy(rest.begin(), rest.end(), out);
    size_ = static_cast<std::size_t>(out - bytes_.data());
}

}  // namespace karunemo::text
