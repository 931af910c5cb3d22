/*
 * Decodes one character at a time and looks up its code; invalid input and characters without a
 * code share one path to the substitute.
 */
#include "text/utf8_to_cp932.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/cp932_lookup.h"
#include "text/utf8_decoder.h"

namespace karunemo::text {
namespace {

constexpr char kUnwritable = '?';

}  // namespace

void appendCp932FromUtf8(std::u8string_view utf8, std::string& cp932) {
    for (std::size_t position = 0; position < utf8.size();) {
        const DecodedUtf8 character = decodeUtf8At(utf8, position);
        // An invalid sequence also has a length of at least 1, so the loop always moves on.
        position += character.length;
        const std::optional<std::uint16_t> code =
            character.valid ? cp932CodeOf(character.codePoint) : std::nullopt;
        if (!code) {
            cp932 += kUnwritable;
            continue;
        }
        cp932 += cp932BytesOf(*code).view();
    }
}

}  // namespace karunemo::text
