#include "packs/seed_search.h"

#include <stdexcept>

#include "packs/draw_generator.h"

namespace karunemo::packs {

void EntrySet::add(int entry) {
    if (entry < 1 || entry > kLargestEntry) {
        throw std::invalid_argument("entry outside the slots' range");
    }
    const auto bit = static_cast<unsigned>(entry - 1);
    bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

bool EntrySet::contains(int entry) const {
    if (entry < 1 || entry > kLargestEntry) {
        return false;
    }
    const auto bit = static_cast<unsigned>(entry - 1);
    return (bits_[bit / 64] >> (bit % 64) & 1) != 0;
}

SeedSearch::SeedSearch(const PackSpec& pack, const PackLines& lines)
    : slotSizes_(packs::slotSizes(pack)), lines_(lines) {
    if (lines.knownLines < 0 || lines.knownLines > static_cast<int>(kSlotsPerPack)) {
        throw std::invalid_argument("a pack has 0 to 5 known lines");
    }
}

bool SeedSearch::draws(std::uint32_t second) const {
    DrawGenerator generator;
    generator.reseed(second);
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(lines_.knownLines); ++slot) {
        if (!lines_.entries[slot].contains(generator.drawIndex(slotSizes_[slot]))) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint32_t> SeedSearch::seconds(std::uint32_t first, std::uint32_t last,
                                               const SeedSearchOptions& options) const {
    std::vector<std::uint32_t> found;
    if (first > last) {
        return found;
    }
    for (std::uint32_t second = first; found.size() < options.limit; ++second) {
        if (draws(second)) {
            found.push_back(second);
        }
        if (second == last) {
            break;
        }
    }
    return found;
}

std::uint64_t SeedSearch::count(std::uint32_t first, std::uint32_t last, unsigned) const {
    std::uint64_t matches = 0;
    if (first > last) {
        return matches;
    }
    for (std::uint32_t second = first;; ++second) {
        matches += draws(second) ? 1 : 0;
        if (second == last) {
            break;
        }
    }
    return matches;
}

}  // namespace karunemo::packs
