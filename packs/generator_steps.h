// The draw generator's arithmetic run backwards: its steps as affine maps of the state, their
// inverses, and which step gives each slot its value. Header-only, all constexpr.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packs/draw_generator.h"

namespace karunemo::packs {

inline constexpr std::uint32_t kMultiplier = DrawGenerator::kMultiplier;
inline constexpr std::uint32_t kIncrement = DrawGenerator::kIncrement;
inline constexpr std::uint32_t kValueCount = DrawGenerator::kValueMask + 1;
// Bits 16 to 30 of the state, which make a value, depend only on the state's low 31 bits, and
// those only on the seed's low 31 bits: seeds 2^31 apart draw the same packs.
inline constexpr std::uint32_t kTwinDistance = std::uint32_t{1} << 31;
inline constexpr std::uint32_t kLowStateBits = std::uint32_t{1} << DrawGenerator::kValueShift;

constexpr std::uint32_t valueOf(std::uint32_t state) {
    return (state >> DrawGenerator::kValueShift) & DrawGenerator::kValueMask;
}

// The inverse of an odd number modulo 2^32, by Newton's iteration: each round doubles the bits
// that are right, and x = odd is right in its low three.
constexpr std::uint32_t inverseOf(std::uint32_t odd) {
    std::uint32_t inverse = odd;
    for (int round = 0; round < 4; ++round) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}

inline constexpr std::uint32_t kInverseMultiplier = inverseOf(kMultiplier);
static_assert(kMultiplier * kInverseMultiplier == 1);

// The state after some steps, as an affine map of the state before them: x -> factor * x + offset.
struct Steps {
    std::uint32_t factor = 1;
    std::uint32_t offset = 0;

    static constexpr Steps forward(int count) {
        Steps steps;
        for (int step = 0; step < count; ++step) {
            steps = {steps.factor * kMultiplier, steps.offset * kMultiplier + kIncrement};
        }
        return steps;
    }
    constexpr std::uint32_t apply(std::uint32_t state) const { return factor * state + offset; }
    constexpr Steps inverse() const {
        return {inverseOf(factor), static_cast<std::uint32_t>(0 - inverseOf(factor) * offset)};
    }
    constexpr std::uint32_t invert(std::uint32_t state) const {
        return inverseOf(factor) * (state - offset);
    }
};

// Slot k (from 0) takes its value from the state k + 2 steps after the seed: the reseed's step,
// whose value is thrown away, and one per slot before it.
constexpr int stepsBeforeValue(std::size_t slot) {
    return static_cast<int>(slot) + 2;
}

}  // namespace karunemo::packs
