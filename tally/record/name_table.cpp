/*
 * Places each name in the first free bucket from its hash on, the walk that find repeats.
 */
#include "tally/record/name_table.h"

namespace karunemo::tally {

NameTable::NameTable(const std::vector<std::string_view>& names) : names_(names) {
    std::size_t size = 16;
    // Kept a power of two so that size - 1 can mask a hash; 300 names get 2048 buckets.
    while (size < 4 * names.size()) {
        size *= 2;
    }
    buckets_.assign(size, kEmpty);
    mask_ = size - 1;
    for (std::size_t id = 0; id < names.size(); ++id) {
        keys_.push_back(keyOf(names[id]));
        std::size_t bucket = hashOf(keys_.back()) & mask_;
        // Ends because free buckets remain, which also stop find on an unknown line.
        while (buckets_[bucket] != kEmpty) {
            bucket = (bucket + 1) & mask_;
        }
        buckets_[bucket] = static_cast<std::uint32_t>(id + 1);
    }
}

}  // namespace karunemo::tally
