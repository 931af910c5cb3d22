// How the files that karunemo-tally writes start. A file already under a name that it writes to is
// replaced only when it starts as one of them; anything else is the player's, and is kept.
#pragma once

#include <array>
#include <string_view>

#include "tally/report/collection_svg.h"

namespace karunemo::tally {

// One start for each kind of file written: the picture of --svg.
inline constexpr std::array kOwnFileStarts = {kSvgStart};

}  // namespace karunemo::tally
