// The low bits of a generator state sorted by what they add to the state a step on: for the
// search from the drawn values, the few low bits that take a state to a given value.
#pragma once

#include <cstdint>
#include <vector>

#include "packs/draw_generator.h"
#include "packs/generator_steps.h"

namespace karunemo::packs {

// The 2^16 low bits of a state sorted by what they add to the next state (or the one before):
// step * low modulo 2^31, in buckets by bits 16 to 30 of that sum. The states next to a pivot
// state whose value is v, and whose own value is w, then lie in two buckets found from v and w.
// Every bucket holds one to three sums, or none, so each has three places, filled up with a sum
// that can never give the value looked for: the scan of two buckets is six places, no branch,
// in 384 KiB, which stays in a core's own cache.
class LowBitsByStep {
  public:
    explicit LowBitsByStep(std::uint32_t step);

    // Writes to `lows` from `count` on every low whose state base + step * low has the value
    // `value`, and returns the count after them. The sum's bits 16 to 30 are those of base plus
    // the bucket's, plus one when the low halves carry; every place of the two buckets is
    // written, and only those that give the value move the count on.
    std::uint32_t lowsGiving(std::uint32_t base, std::uint32_t value, std::uint16_t* lows,
                             std::uint32_t count) const {
        const std::uint32_t bucket = (value - valueOf(base) - 1) & DrawGenerator::kValueMask;
        const std::uint32_t* places = places_.data() + bucket * kPlacesPerBucket;
        for (std::uint32_t place = 0; place < 2 * kPlacesPerBucket; ++place) {
            // The low back from its sum: below 2^16, it is the product's low 16 bits.
            lows[count] = static_cast<std::uint16_t>(stepInverse_ * places[place]);
            count += valueOf(base + places[place]) == value ? 1 : 0;
        }
        return count;
    }

  private:
    static constexpr std::uint32_t kPlacesPerBucket = 3;
    std::uint32_t stepInverse_;
    std::vector<std::uint32_t> places_;
};

}  // namespace karunemo::packs
