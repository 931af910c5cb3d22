/*
 * Settles how many threads to take; 0 means availableCores().
 */
#include "platform/work_threads.h"

#include "platform/platform.h"

namespace karunemo::platform {

unsigned workerThreads(unsigned asked) {
    return asked != 0 ? asked : availableCores();
}

}  // namespace karunemo::platform
