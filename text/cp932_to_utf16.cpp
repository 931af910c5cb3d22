#include "text/cp932_to_utf16.h"

#include <algorithm>

#include "text/cp932_decoder.h"
#include "text/cp932_table.h"

namespace karunemo::text {

// Every character of code page 932 lies in the Basic Multilingual Plane, so each one is a single
// UTF-16 unit and no surrogate pairs are needed.
static_assert(std::ranges::all_of(kCp932ToUnicode, [](const Cp932Mapping& entry) {
    return entry.codePoint < 0xD800 || (entry.codePoint > 0xDFFF && entry.codePoint <= 0xFFFF);
}));

void appendUtf16FromCp932(std::string_view cp932, std::u16string& utf16) {
    for (std::size_t position = 0; position < cp932.size();) {
        utf16 += static_cast<char16_t>(decodeCp932At(cp932, position));
    }
}

}  // namespace karunemo::text
