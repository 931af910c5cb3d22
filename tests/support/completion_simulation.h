// Packs opened with karunemo's own generator and tables: until every kind of one pack is owned,
// which the test of the completion odds holds the odds against and a benchmark uses to compare
// packs opened back to back with packs opened at moments spread apart; or so many of them, which
// the test of the completion curve holds the curve against.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "packs/draw_generator.h"
#include "packs/pack_spec.h"

namespace karunemo::testing {

// Opens packs of `pack` one after another, at most `mostPacks`, each reseeded with what
// `nextSeed()` returns, and after each tells `afterPack(opened, kindsOwned, kinds)`, which returns
// whether to open another. A name that a slot lists twice is one kind of that slot, as 精神操作 is.
template <typename NextSeed, typename AfterPack>
void openPacks(const packs::PackSpec& pack, NextSeed&& nextSeed, std::uint64_t mostPacks,
               AfterPack&& afterPack) {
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
        if (!afterPack(opened, ownedCount, kinds)) {
            return;
        }
    }
}

// How many packs it takes to own every kind of `pack`; `mostPacks` + 1 when that many do not.
template <typename NextSeed>
std::uint64_t packsToComplete(const packs::PackSpec& pack, NextSeed&& nextSeed,
                              std::uint64_t mostPacks) {
    std::uint64_t completedAt = mostPacks + 1;
    openPacks(pack, nextSeed, mostPacks,
              [&](std::uint64_t opened, std::size_t kindsOwned, std::size_t kinds) {
                  if (kindsOwned == kinds) {
                      completedAt = opened;
                      return false;
                  }
                  return true;
              });
    return completedAt;
}

// The kinds of `pack` owned after `packCount` packs.
template <typename NextSeed>
std::size_t kindsOwnedAfter(const packs::PackSpec& pack, NextSeed&& nextSeed,
                            std::uint64_t packCount) {
    std::size_t owned = 0;
    openPacks(pack, nextSeed, packCount, [&](std::uint64_t, std::size_t kindsOwned, std::size_t) {
        owned = kindsOwned;
        return true;
    });
    return owned;
}

}  // namespace karunemo::testing
