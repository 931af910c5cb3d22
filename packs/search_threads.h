// How many threads a search for the seconds that drew a pack takes for its work: small work stays
// on the calling thread.
#pragma once

#include <cstdint>

namespace karunemo::packs {

// At most `asked` threads (0 for one per core), and no more than the work is worth.
unsigned threadsFor(unsigned asked, std::uint64_t work);

}  // namespace karunemo::packs
