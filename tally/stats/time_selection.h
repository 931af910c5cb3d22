// Which runs --since and --until choose: the dating's range stays the record's, and a run is
// chosen by where its dating puts it.
#pragma once

#include <cstdint>
#include <optional>

#include "tally/stats/record_dating.h"

namespace karunemo::tally {

enum class TimeChoice {
    Chosen,
    // Wholly outside the times, or with nothing to choose by (no packs).
    LeftOut,
    // Partly inside, or with no time to tell (out of order, not explained, not checked): left
    // out, but counted and shown apart.
    Undecided,
};

// With neither end, every run is chosen.
inline TimeChoice chooseByTime(const RunDating& dating, std::optional<std::int64_t> since,
                               std::optional<std::int64_t> until) {
    if (!since && !until) {
        return TimeChoice::Chosen;
    }
    if (dating.verdict == RunVerdict::NoPacks) {
        return TimeChoice::LeftOut;
    }
    if (!dating.spanFirst || !dating.spanLast) {
        return TimeChoice::Undecided;
    }
    const std::int64_t first = *dating.spanFirst;
    const std::int64_t last = *dating.spanLast;
    const bool startsInside = !since || first >= *since;
    const bool endsInside = !until || last <= *until;
    if (startsInside && endsInside) {
        return TimeChoice::Chosen;
    }
    if ((since && last < *since) || (until && first > *until)) {
        return TimeChoice::LeftOut;
    }
    return TimeChoice::Undecided;
}

}  // namespace karunemo::tally
