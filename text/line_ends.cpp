/*
 * Copies text byte by byte, putting a CR before each LF, even before an LF that already follows a
 * CR.
 */
#include "text/line_ends.h"

#include <algorithm>

namespace karunemo::text {

std::string withCrLf(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + static_cast<std::size_t>(std::ranges::count(text, '\n')));
    for (const char byte : text) {
        if (byte == '\n') {
            converted += '\r';
        }
        converted += byte;
    }
    return converted;
}

}  // namespace karunemo::text
