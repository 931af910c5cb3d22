// Zones of a fixed offset from UTC, for the tests: as the offset the tally asks of a moment, and as
// the TZ setting that gives a program under test the same zone.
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

}  // namespace karunemo::testing
