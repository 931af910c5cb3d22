#include "tally/name_table.h"

#include <algorithm>
#include <cstring>

namespace karunemo::tally {

NameTable::NameTable(const std::vector<std::string_view>& names) : names_(names) {
    std::size_t size = 16;
    while (size < 4 * names.size()) {
        size *= 2;
    }
    buckets_.assign(size, kEmpty);
    mask_ = size - 1;
    for (std::size_t id = 0; id < names.size(); ++id) {
        std::size_t bucket = hashOf(names[id]) & mask_;
        while (buckets_[bucket] != kEmpty) {
            bucket = (bucket + 1) & mask_;
        }
        buckets_[bucket] = static_cast<std::uint32_t>(id + 1);
    }
}

std::uint64_t NameTable::hashOf(std::string_view line) {
    // Names that share a start (スロット５ = ..., 憑依装着－...) differ at the end or in length.
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    const std::size_t length = std::min<std::size_t>(line.size(), sizeof head);
    std::memcpy(&head, line.data(), length);
    std::memcpy(&tail, line.data() + line.size() - length, length);
    // Mixed so that every bit of the three reaches the low bits that choose the bucket.
    std::uint64_t hash = head ^ ((tail << 31) | (tail >> 33)) ^ (line.size() * 0x9E3779B97F4A7C15u);
    hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDu;
    hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53u;
    return hash ^ (hash >> 33);
}

}  // namespace karunemo::tally
