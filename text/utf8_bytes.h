// UTF-8 text as the chars that strings, files and consoles carry, and such chars read as UTF-8:
// the same bytes either way, only the type they are seen through changes.
#pragma once

#include <string_view>

namespace karunemo::text {

inline std::string_view asBytes(std::u8string_view utf8) {
    return {reinterpret_cast<const char*>(utf8.data()), utf8.size()};
}

inline std::u8string_view asUtf8(std::string_view bytes) {
    return {reinterpret_cast<const char8_t*>(bytes.data()), bytes.size()};
}

}  // namespace karunemo::text
