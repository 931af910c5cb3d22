// A fixed table from result line to name id. The tally looks up every line of the record in it, so
// it is built once for lookups alone: open addressing over a hash of the line's length, first
// eight and last eight bytes, which tells the program's few hundred lines apart in constant time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace karunemo::tally {

class NameTable {
  public:
    // `names` must be distinct and outlive the table; name id k is names[k].
    explicit NameTable(const std::vector<std::string_view>& names);

    std::optional<std::size_t> find(std::string_view line) const {
        for (std::size_t bucket = hashOf(line) & mask_;; bucket = (bucket + 1) & mask_) {
            const std::uint32_t held = buckets_[bucket];
            if (held == kEmpty) {
                return std::nullopt;
            }
            if (names_[held - 1] == line) {
                return held - 1;
            }
        }
    }

  private:
    static constexpr std::uint32_t kEmpty = 0;

    static std::uint64_t hashOf(std::string_view line);

    const std::vector<std::string_view>& names_;
    // Name id plus one, or kEmpty; at most a quarter full, so that probes stay short.
    std::vector<std::uint32_t> buckets_;
    std::size_t mask_ = 0;
};

}  // namespace karunemo::tally
