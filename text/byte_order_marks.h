// The byte-order marks at the start of a text saved as UTF-8 or UTF-16: karunemo looks for them in
// the record it appends to, karunemo-tally in the record it reads, and it writes the UTF-8 one at
// the start of its CSVs.
#pragma once

#include <string_view>

namespace karunemo::text {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

}  // namespace karunemo::text
