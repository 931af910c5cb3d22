// A zone as the tally asks it: how far it is ahead of UTC at a moment, which daylight saving time
// may change. The local zone comes from the platform; the options may choose UTC instead.
#pragma once

#include <cstdint>
#include <functional>

namespace karunemo::tally {

// How far a zone is ahead of UTC, in seconds, at a moment in seconds since 1970-01-01 UTC.
using UtcOffsetAt = std::function<std::int32_t(std::int64_t)>;

}  // namespace karunemo::tally
