// The times that --since and --until take: YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS], in local time
// unless the text ends in Z (UTC) or in an offset ±HH:MM.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tally/time/utc_offset.h"

namespace karunemo::tally {

// A date without a time stands for the whole day, and a time without seconds for the whole
// minute: --since takes their first second and --until their last, so that both are inclusive.
enum class TimeEnd { First, Last };

// Seconds since 1970-01-01 00:00:00 UTC, or nothing when the text is not such a time (a month 13,
// a 30 February, a letter too many).
std::optional<std::int64_t> parseTimeArgument(std::u8string_view text, TimeEnd end,
                                              const UtcOffsetAt& localOffsetAt);

}  // namespace karunemo::tally
