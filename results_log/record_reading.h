// Reading a record back, with the reason for a failure in the program's own words.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace karunemo::results_log {

// Reads the record named `utf8Name` from start to end as platform::readFileInPieces does, handing
// its bytes to `consume`. Returns an empty string when the whole record was read, otherwise why
// not, code page 932.
std::string readRecordInPieces(std::u8string_view utf8Name,
                               const std::function<void(std::string_view)>& consume);

}  // namespace karunemo::results_log
