// The CR LF line ends of the record and of Windows' text-mode streams, from the LF that the
// program's texts end their lines with.
#pragma once

#include <string>
#include <string_view>

namespace karunemo::text {

// `text` with each LF written as CR LF and every other byte as it is.
std::string withCrLf(std::string_view text);

}  // namespace karunemo::text
