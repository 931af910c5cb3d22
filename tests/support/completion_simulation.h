// Packs opened with karunemo's own generator and tables until every kind of one pack is owned: the
// test of the completion odds holds the odds against it, and a benchmark compares packs opened back
// to back with packs opened at moments spread apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "packs/draw_generator.h"
#include "packs/pack_spec.h"

namespace karunemo::testing {

// How many packs of `pack`, each reseeded with what `nextSeed()` returns, it takes to own every
// kind of each slot; `mostPacks` + 1 when that many do not. A name that a slot lists twice is one
// kind of that slot, as 精神操作 is.
template <typename NextSeed>
std::uint64_t packsToComplete(const packs::PackSpec& pack, NextSeed&& nextSeed,
                              std::uint64_t mostPacks) {
    // Which kind each entry of each slot is, numbered across the pack.
    std::array<std::vector<std::size_t>, packs::kSlotsPerPack> kindOfEntry;
    std::size_t kinds = 0;
    for (std::size_t slotIndex = 0; slotIndex < packs::kSlotsPerPack; ++slotIndex) {
        const packs::SlotSpec& slot = pack.slots[slotIndex];
        std::vector<std::size_t>& kindOf = kindOfEntry[slotIndex];
        kindOf.resize(static_cast<std::size_t>(slot.size()) + 1);
        for (std::size_t entry = 1; entry < kindOf.size(); ++entry) {
            std::size_t sameName = entry;
            if (slot.kind == packs::SlotKind::Named) {
                sameName = 1;
                while (slot.names[sameName - 1] != slot.names[entry - 1]) {
                    ++sameName;
                }
            }
            kindOf[entry] = sameName == entry ? kinds++ : kindOf[sameName];
        }
    }
    std::vector<bool> owned(kinds, false);
    std::size_t ownedCount = 0;
    for (std::uint64_t opened = 1; opened <= mostPacks; ++opened) {
        packs::DrawGenerator generator;
        generator.reseed(nextSeed());
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            const auto entry =
                static_cast<std::size_t>(generator.drawIndex(pack.slots[slot].size()));
            const std::size_t kind = kindOfEntry[slot][entry];
            if (!owned[kind]) {
                owned[kind] = true;
                ++ownedCount;
            }
        }
        if (ownedCount == kinds) {
            return opened;
        }
    }
    return mostPacks + 1;
}

}  // namespace karunemo::testing
