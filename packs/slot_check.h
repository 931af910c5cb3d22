// One known slot of a pack as a test of clock seconds one after another: the slot's state is an
// affine function of the second, so it moves by a fixed step from one second to the next, and its
// entry comes from the value by a multiply and a shift rather than a division.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "packs/draw_generator.h"
#include "packs/draw_odds.h"

namespace karunemo::packs {

struct SlotCheck {
    // The largest slot a check takes.
    static constexpr int kLargestSize = 128;

    SlotCheck() = default;
    // Slot `slot` (from 0) of `size` entries, 1 to kLargestSize, whose state at second s is
    // step * s + offset, modulo 2^32; its line allows no entry yet.
    constexpr SlotCheck(std::size_t slot, std::uint32_t size, std::uint32_t step,
                        std::uint32_t offset)
        : slot(slot), step(step), offset(offset), size(size), reciprocal(UINT32_MAX / size + 1) {}

    // Lets the seconds that draw `entry` (from 0) through.
    constexpr void allow(std::uint32_t entry) {
        const std::uint32_t place = entry * 128 / size;
        allowed[place / 64] |= std::uint64_t{1} << (place % 64);
        allowedValues += static_cast<std::uint32_t>(
            drawChances(static_cast<int>(entry) + 1, static_cast<int>(size)));
    }

    constexpr std::uint32_t stateAt(std::uint32_t second) const { return step * second + offset; }

    constexpr bool allowsValue(std::uint32_t value) const {
        // The fraction value / size in 32 bits is r / size plus less than 2^-17, for the remainder
        // r; its top 7 bits, r * 128 / size rounded down, tell each remainder from the others,
        // for every value below 2^15 and size up to 128.
        const std::uint32_t fraction = reciprocal * value;
        return (allowed[fraction >> 31] >> (fraction >> 25 & 63) & 1) != 0;
    }

    constexpr bool allowsState(std::uint32_t state) const {
        return allowsValue((state >> DrawGenerator::kValueShift) & DrawGenerator::kValueMask);
    }

    std::size_t slot = 0;
    std::uint32_t step = 1;
    std::uint32_t offset = 0;
    std::uint32_t size = 1;
    // 2^32 / size rounded up, modulo 2^32 (0 for a size of 1).
    std::uint32_t reciprocal = 0;
    // One bit for each entry let through, at the place that the top bits of its fraction give.
    std::array<std::uint64_t, 2> allowed{};
    // How many of the 32768 values draw one of them.
    std::uint32_t allowedValues = 0;
};

}  // namespace karunemo::packs
