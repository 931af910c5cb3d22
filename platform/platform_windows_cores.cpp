// The cores the process may run on, in a file of its own: only the tally's searches ask, and
// karunemo, which links the rest of this platform, should not load what it never calls.
#include <windows.h>

#include <algorithm>
#include <bit>

#include "platform/platform.h"

namespace karunemo::platform {

unsigned availableCores() {
    // The mask covers the processor group the process runs in, 64 cores at most.
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    }
    // Else the system's processors.
    SYSTEM_INFO machine;
    GetSystemInfo(&machine);
    return std::max<DWORD>(1, machine.dwNumberOfProcessors);
}

}  // namespace karunemo::platform
