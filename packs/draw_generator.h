// The draw generator: a linear congruential generator over one 32-bit state word, giving 15-bit
// values, and the draw of one entry out of N from a value.
#pragma once

#include <cstdint>

namespace karunemo::packs {

class DrawGenerator {
  public:
    static constexpr std::uint32_t kMultiplier = 22695477;
    static constexpr std::uint32_t kIncrement = 1;
    // A value is the 15 bits of the state from bit 16 on.
    static constexpr std::uint32_t kValueShift = 16;
    static constexpr std::uint32_t kValueMask = 0x7FFF;

    // Sets the state to `seed` and discards one value, as every pack does after its clock reading.
    constexpr void reseed(std::uint32_t seed) {
        state_ = seed;
        nextValue();
    }

    // Steps the state and returns its bits 16 to 30: a value from 0 to 32767.
    constexpr int nextValue() {
        // Unsigned arithmetic wraps modulo 2^32, which is the step's own modulus.
        state_ = state_ * kMultiplier + kIncrement;
        return static_cast<int>((state_ >> kValueShift) & kValueMask);
    }

    // An entry from 1 to `count`: the plain remainder of one value, so when `count` does not divide
    // 32768 the lowest entries have one chance in 32768 more than the rest.
    constexpr int drawIndex(int count) { return nextValue() % count + 1; }

  private:
    std::uint32_t state_ = 0;
};

}  // namespace karunemo::packs
