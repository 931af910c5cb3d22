// The cores the process may run on: no more than the machine has, and as few as its affinity
// allows when that is narrowed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace karunemo::platform {
namespace {

TEST(AvailableCores, AtLeastOneAndNoMoreThanTheMachineHas) {
    const unsigned cores = availableCores();
    EXPECT_GE(cores, 1U);
    if (std::thread::hardware_concurrency() != 0) {
        EXPECT_LE(cores, std::thread::hardware_concurrency());
    }
    // Run under a narrowed affinity (tests/CMakeLists.txt), the test is told how many it left.
    if (const char* allowed = std::getenv("KARUNEMO_CORES_ALLOWED")) {
        EXPECT_EQ(cores, static_cast<unsigned>(std::stoul(allowed)));
    }
}

}  // namespace
}  // namespace karunemo::platform
