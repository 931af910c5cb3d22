// Turns UTF-8 text that arrives while the program runs (file names, command-line arguments) into
// code page 932, so that it can be shown through a Console with the program's own texts.
#pragma once

#include <string>
#include <string_view>

namespace karunemo::text {

// Appends the code page 932 form of `utf8` to `cp932`. A character that code page 932 cannot
// write, and a byte that is not part of valid UTF-8, becomes "?".
void appendCp932FromUtf8(std::u8string_view utf8, std::string& cp932);

}  // namespace karunemo::text
