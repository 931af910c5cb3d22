// The times that --since and --until take: YYYY-MM-DD or YYYY-MM-DD HH:MM[:SS] (a T or a space
// between the two, as ISO 8601 writes it and as the tally shows it), in local time unless the text
// ends in Z (UTC) or in an offset ±HH:MM; YYYY/MM/DD[ HH:MM[:SS]], as Japanese Windows writes its
// dates; and today, of the present local day.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "tally/time/utc_offset.h"

namespace karunemo::tally {

// A date without a time stands for the whole day, and a time without seconds for the whole
// minute: --since takes their first second and --until their last, so that both are inclusive.
enum class TimeEnd { First, Last };

// What a time is read against: the local zone, and the present moment, whose day in that zone
// "today" is.
struct TimeReading {
    UtcOffsetAt localOffsetAt;
    std::function<std::int64_t()> now;
};

// Seconds since 1970-01-01 00:00:00 UTC, or nothing when the text is not such a time (a month 13,
// a 30 February, a letter too many).
std::optional<std::int64_t> parseTimeArgument(std::u8string_view text, TimeEnd end,
                                              const TimeReading& reading);

}  // namespace karunemo::tally
