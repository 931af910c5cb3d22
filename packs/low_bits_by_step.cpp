#include "packs/low_bits_by_step.h"

#include <algorithm>
#include <stdexcept>

namespace karunemo::packs {

LowBitsByStep::LowBitsByStep(std::uint32_t step)
    : stepInverse_(inverseOf(step)), places_((kValueCount + 1) * kPlacesPerBucket) {
    std::vector<std::uint32_t> filled(kValueCount);
    for (std::uint32_t bucket = 0; bucket < kValueCount; ++bucket) {
        // Its bits 16 to 30 put it eight buckets on, so the value it gives is off by 7 to 10.
        const std::uint32_t farAway = ((bucket + 8) & DrawGenerator::kValueMask) << 16;
        for (std::uint32_t place = 0; place < kPlacesPerBucket; ++place) {
            places_[bucket * kPlacesPerBucket + place] = farAway;
        }
    }
    for (std::uint32_t low = 0; low < kLowStateBits; ++low) {
        const std::uint32_t sum = step * low % kTwinDistance;
        const std::uint32_t bucket = valueOf(sum);
        if (filled[bucket] == kPlacesPerBucket) {
            throw std::logic_error("a bucket of the low bits overflows");
        }
        places_[bucket * kPlacesPerBucket + filled[bucket]++] = sum;
    }
    // Bucket 0 again after the last, for the scan that starts there.
    std::copy_n(places_.begin(), kPlacesPerBucket, places_.end() - kPlacesPerBucket);
}

}  // namespace karunemo::packs
