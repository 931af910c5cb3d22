// Turns code page 932 bytes into UTF-16, for consoles that take UTF-16 text.
#pragma once

#include <string>
#include <string_view>

namespace karunemo::text {

// Appends the UTF-16 form of `cp932` to `utf16`. A byte or pair that code page 932 does not define
// becomes U+FFFD REPLACEMENT CHARACTER, so nothing is dropped silently.
void appendUtf16FromCp932(std::string_view cp932, std::u16string& utf16);

}  // namespace karunemo::text
