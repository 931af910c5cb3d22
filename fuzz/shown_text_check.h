// The fuzz targets' check on text the tally shows: no control byte of the record may reach it, in
// code page 932 or in the UTF-8 it is shown in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::fuzz {

// Only the program's own line feeds, and in the CSV its CR LF, are below 20 hex.
inline void checkNoControlBytes(std::string_view text, bool crLfAllowed) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        const bool lineEnd = byte == '\n' || (crLfAllowed && byte == '\r' &&
                                              index + 1 < text.size() && text[index + 1] == '\n');
        KARUNEMO_FUZZ_CHECK(lineEnd || (byte >= 0x20 && byte != 0x7F));
    }
}

inline void checkShownText(std::string_view cp932Text) {
    checkNoControlBytes(cp932Text, false);
    const std::string utf8 = text::utf8FromCp932(cp932Text);
    checkNoControlBytes(utf8, false);
    // Nor the C1 controls, U+0080 to U+009F, which a terminal obeys too.
    for (std::size_t index = 0; index + 1 < utf8.size(); ++index) {
        KARUNEMO_FUZZ_CHECK(!(static_cast<unsigned char>(utf8[index]) == 0xC2 &&
                              static_cast<unsigned char>(utf8[index + 1]) < 0xA0));
    }
}

}  // namespace karunemo::fuzz
