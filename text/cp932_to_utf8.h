// Turns code page 932 bytes into UTF-8, for consoles that show UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace karunemo::text {

// Appends the UTF-8 form of `cp932` to `utf8`. A byte or pair that code page 932 does not define
// becomes U+FFFD REPLACEMENT CHARACTER, so nothing is dropped silently.
void appendUtf8FromCp932(std::string_view cp932, std::string& utf8);

// The UTF-8 form of `cp932`, made as appendUtf8FromCp932 makes it.
std::string utf8FromCp932(std::string_view cp932);

}  // namespace karunemo::text
