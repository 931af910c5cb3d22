// The cores the process may run on, in a file of its own: only the tally's searches ask, and
// karunemo, which links the rest of this platform, should not load what it never calls.
#include <sched.h>
#include <unistd.h>

#include "platform/platform.h"

namespace karunemo::platform {

unsigned availableCores() {
    // A machine of more cores than a cpu_set_t holds makes the call fail, and takes them all.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    }
    // Else the processors online.
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1U;
}

}  // namespace karunemo::platform
