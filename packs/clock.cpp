#include "packs/clock.h"

#include <chrono>
#include <thread>

namespace karunemo::packs {

std::int64_t SystemClock::secondsSinceEpoch() {
    // The system clock counts from 1970-01-01 00:00:00 UTC on every platform since C++20.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::floor<std::chrono::seconds>(now).count();
}

void SystemClock::waitOneSecond() {
    std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace karunemo::packs
