// The pack model: a pack of five slots, each slot either a list of card names or a range of
// numbers shown through a label.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "text/number_text.h"

namespace karunemo::packs {

enum class SlotKind { Named, Numbered };

struct SlotSpec {
    SlotKind kind;
    // Named: the entries in order; entry k of N is names[k - 1]. A name may stand twice.
    std::span<const std::string_view> names;
    // Numbered: the numbers 1 to count, each shown through labelFormat.
    int count = 0;
    std::optional<text::NumberFormat> labelFormat;

    constexpr int size() const {
        return kind == SlotKind::Named ? static_cast<int>(names.size()) : count;
    }
};

constexpr SlotSpec namedSlot(std::span<const std::string_view> names) {
    return {SlotKind::Named, names, 0, {}};
}

constexpr SlotSpec numberedSlot(int count, text::NumberFormat labelFormat) {
    return {SlotKind::Numbered, {}, count, labelFormat};
}

inline constexpr std::size_t kSlotsPerPack = 5;

struct PackSpec {
    int menuNumber;
    // The pack's title after its number in the menu, and at its head in karunemo-tally's report;
    // no line end.
    std::string_view menuLabel;
    // Shown on the console before the pack is opened; never logged. The card packs' is their
    // title again, the test pack's its own.
    std::string_view announceLine;
    std::array<SlotSpec, kSlotsPerPack> slots;
};

// What a well-formed pack satisfies; the packs' tables check themselves with it at compile time.
constexpr bool isWellFormed(const PackSpec& pack) {
    for (const SlotSpec& slot : pack.slots) {
        if (slot.size() < 1) {
            return false;
        }
        if (slot.kind == SlotKind::Named) {
            for (std::string_view name : slot.names) {
                if (name.empty() || name.ends_with('\n')) {
                    return false;
                }
            }
        } else if (!slot.labelFormat || !slot.labelFormat->view().ends_with('\n')) {
            return false;
        }
    }
    return !pack.menuLabel.empty() && !pack.menuLabel.ends_with('\n') &&
           pack.announceLine.ends_with('\n');
}

constexpr std::array<int, kSlotsPerPack> slotSizes(const PackSpec& pack) {
    std::array<int, kSlotsPerPack> sizes{};
    for (std::size_t slot = 0; slot < kSlotsPerPack; ++slot) {
        sizes[slot] = pack.slots[slot].size();
    }
    return sizes;
}

constexpr int entriesInAll(const PackSpec& pack) {
    int entries = 0;
    for (const SlotSpec& slot : pack.slots) {
        entries += slot.size();
    }
    return entries;
}

}  // namespace karunemo::packs
