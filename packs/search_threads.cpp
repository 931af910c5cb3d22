#include "packs/search_threads.h"

#include <algorithm>

#include "platform/work_threads.h"

namespace karunemo::packs {

namespace {

// Work of fewer steps than this stays on the calling thread: starting threads would cost more.
constexpr std::uint64_t kWorkPerThread = std::uint64_t{1} << 20;

}  // namespace

unsigned threadsFor(unsigned asked, std::uint64_t work) {
    const std::uint64_t worthwhile = work / kWorkPerThread;
    // Small work does not even ask how many cores there are, which is a system call.
    if (worthwhile <= 1) {
        return 1;
    }
    return static_cast<unsigned>(
        std::min<std::uint64_t>(platform::workerThreads(asked), worthwhile));
}

}  // namespace karunemo::packs
