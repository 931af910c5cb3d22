// One system call on the record made to fail for a program under test, through the library that
// tests/support/failing_system_calls.cpp builds: the environment that asks for it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "results_log/results_log.h"

namespace karunemo::testing {

struct SystemCallFault {
    const char* call;  // "open", "read" or "write"
    int error;
    // For a write: how many bytes the record still takes before it fails.
    std::size_t afterBytes = 0;
};

inline std::vector<std::string> environmentFailing(const SystemCallFault& fault) {
    const std::u8string_view name = results_log::kResultsFileNameOnDisk;
    return {"LC_ALL=C.UTF-8",
            std::string("LD_PRELOAD=") + KARUNEMO_FAILING_SYSTEM_CALLS,
            "KARUNEMO_FAIL_NAME=" + std::string(name.begin(), name.end()),
            std::string("KARUNEMO_FAIL_CALL=") + fault.call,
            "KARUNEMO_FAIL_ERRNO=" + std::to_string(fault.error),
            "KARUNEMO_FAIL_AFTER_BYTES=" + std::to_string(fault.afterBytes)};
}

}  // namespace karunemo::testing
