// A moment as the tally shows it: the date and time of day in a zone, with the zone's offset from
// UTC, so that a time read anywhere says which moment it is.
#pragma once

#include <cstdint>
#include <string>

#include "tally/time/utc_offset.h"

namespace karunemo::tally {

enum class TimeForm {
    Shown,  // 2026-12-18 14:03:12 +09:00
    Iso,    // 2026-12-18T14:03:12+09:00, for a CSV's cells
};

void appendTime(std::string& out, std::int64_t secondsSinceEpoch, const UtcOffsetAt& offsetAt,
                TimeForm form);

// Two moments as one span, the second as short as it can be told: 2026-12-18 18:18:44 ～ 18:19:05
// +09:00 within a day, both dates across days, and each its offset when the zone changed between.
void appendShortSpan(std::string& out, std::int64_t first, std::int64_t last,
                     const UtcOffsetAt& offsetAt);

// A length of time in the largest units that keep it short: 7秒, 3分12秒, 2時間05分, 4日3時間.
void appendDuration(std::string& out, std::int64_t seconds);

// A length of time to the second, for a limit the player set: 3601秒 as 1時間00分01秒.
void appendDurationToTheSecond(std::string& out, std::int64_t seconds);

}  // namespace karunemo::tally
