/*
 * Judges each slot of a pack by Pearson's chi-square of the copies drawn against the copies its
 * cards' chances predict. slotFairness works out one slot and gives no chi-square while the draws
 * are too few. everySlotFairness stores the results in pack and slot order, from which
 * slotOfSmallestPValue works back to the pack and slot.
 */
#include "tally/stats/slot_fairness.h"

#include <algorithm>

#include "packs/draw_odds.h"
#include "tally/stats/chi_square.h"
#include "tally/stats/expected_copies.h"

namespace karunemo::tally {

SlotFairness slotFairness(const RecordTally& tally, std::size_t pack, std::size_t slot) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    const std::span<const Card> cards = vocabulary.slotCards(pack, slot);
    const std::span<const std::uint64_t> copies = tally.slotCopies(pack, slot);
    const std::uint64_t draws = tally.drawsOfSlot(pack, slot);
    SlotFairness fairness;
    fairness.degrees = static_cast<int>(cards.size()) - 1;
    // The slot must hold a card, and its chances must be above zero, since the minimum is
    // dereferenced and then divided by.
    const int fewestChances = std::ranges::min_element(cards, {}, &Card::chances)->chances;
    // Every expected count reaches the least when the card of fewest chances does.
    constexpr auto kLeast =
        static_cast<std::uint64_t>(kSmallestExpectedCount) * packs::kDrawValueCount;
    const auto chances = static_cast<std::uint64_t>(fewestChances);
    // Rounded up: a least of 11 over 4 chances needs (11 + 3) / 4 = 3 draws, not 2.
    const std::uint64_t drawsNeeded = (kLeast + chances - 1) / chances;
    // A slot of one card stays unjudged too, with no packs asked for once its draws suffice.
    if (draws < drawsNeeded || fairness.degrees < 1) {
        fairness.morePacksNeeded = drawsNeeded > draws ? drawsNeeded - draws : 0;
        return fairness;
    }
    double chiSquare = 0;
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const double expected = expectedCopies(draws, cards[index].chances).copies;
        const double difference = static_cast<double>(copies[index]) - expected;
        chiSquare += difference * difference / expected;
    }
    fairness.chiSquare = chiSquare;
    fairness.pValue = chiSquareSurvival(chiSquare, fairness.degrees);
    return fairness;
}

EverySlotFairness everySlotFairness(const RecordTally& tally) {
    EverySlotFairness every;
    for (std::size_t pack = 0; pack < tally.vocabulary().packs().size(); ++pack) {
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            every.slots.push_back(slotFairness(tally, pack, slot));
        }
    }
    return every;
}

std::optional<JudgedSlot> slotOfSmallestPValue(const EverySlotFairness& every) {
    std::optional<JudgedSlot> smallest;
    for (std::size_t index = 0; index < every.slots.size(); ++index) {
        const SlotFairness& fairness = every.slots[index];
        // Strictly smaller, so that the first of equals stays.
        if (fairness.chiSquare && (!smallest || fairness.pValue < smallest->fairness->pValue)) {
            // Points into `every`, so the result lasts no longer than its slots do.
            smallest =
                JudgedSlot{index / packs::kSlotsPerPack, index % packs::kSlotsPerPack, &fairness};
        }
    }
    return smallest;
}

}  // namespace karunemo::tally
