// Time as pack opening sees it: the calendar clock that seeds each pack, and the one-second wait
// before it. An interface, so that tests can run packs at a chosen time without waiting.
#pragma once

#include <cstdint>

namespace karunemo::packs {

class Clock {
  public:
    virtual ~Clock() = default;

    // Whole seconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t secondsSinceEpoch() = 0;

    // Blocks for one second, sleeping rather than spinning.
    virtual void waitOneSecond() = 0;
};

class SystemClock final : public Clock {
  public:
    std::int64_t secondsSinceEpoch() override;
    void waitOneSecond() override;
};

}  // namespace karunemo::packs
