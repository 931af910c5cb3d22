// Zones of a fixed offset from UTC, for the tests: as the offset the tally asks of a moment, and as
// the TZ setting that gives a program under test the same zone; and a moment to read in them.
#pragma once

#include <cstdint>

namespace karunemo::testing {

// Nine hours ahead of UTC, with no daylight saving time.
inline std::int32_t tokyo(std::int64_t) {
    return 9 * 3600;
}
inline constexpr const char* kTokyoZone = "TZ=JST-9";

inline std::int32_t utc(std::int64_t) {
    return 0;
}
inline constexpr const char* kUtcZone = "TZ=UTC0";

// 2026-12-18 05:03:12 UTC, 14:03:12 in Tokyo.
inline constexpr std::int64_t kMoment = 1'797'570'192;

}  // namespace karunemo::testing
