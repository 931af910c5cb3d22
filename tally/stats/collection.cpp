/*
 * Turns a tally into the figures that the outputs write out. The record's figures are copied
 * first, then each pack of the vocabulary is worked through slot by slot, with the costlier
 * figures added only where the needs ask for them. Fairness is worked out once for all slots
 * before that walk, and is read again at the end for the smallest p-value. The names, entries and
 * pack specs in the result are views and pointers, so what they refer to must outlive the figures.
 */
#include "tally/stats/collection.h"

#include <algorithm>
#include <span>

#include "packs/draw_odds.h"
#include "tally/stats/completion_curve.h"
#include "tally/stats/completion_odds.h"
#include "tally/stats/count_range.h"
#include "tally/stats/expected_copies.h"
#include "tally/stats/slot_fairness.h"

namespace karunemo::tally {
namespace {

// The start line is filled in only with a run selected, and the count of lines before the first
// run only without one; the other field keeps its default.
RecordFigures recordFigures(const RecordTally& tally) {
    RecordFigures record;
    record.selectedRun = tally.selectedRun();
    if (record.selectedRun) {
        record.selectedRunStartLine = tally.selectedRunStartLine();
    } else {
        record.linesBeforeFirstRun = tally.linesBeforeFirstRun();
    }
    record.runsStarted = tally.runsStarted();
    record.runsEnded = tally.runsEnded();
    record.resultLines = tally.resultLines();
    record.utf8Lines = tally.utf8Lines();
    record.utf16Lines = tally.utf16Lines();
    record.unknownLineCount = tally.unknownLineCount();
    record.unknownLines = tally.unknownLines();
    return record;
}

FairnessFigures fairnessFigures(const SlotFairness& fairness) {
    FairnessFigures figures;
    figures.degrees = fairness.degrees;
    figures.pValue = fairness.pValue;
    figures.morePacksNeeded = fairness.morePacksNeeded;
    // Without a chi-square value the verdict keeps its default, so a slot not judged is never
    // reported as biased or not biased here.
    if (fairness.chiSquare) {
        figures.chiSquare = *fairness.chiSquare;
        figures.verdict = isBiased(fairness) ? FairnessVerdict::Biased : FairnessVerdict::NotBiased;
    }
    return figures;
}

// A numbered slot's missing entries, those of cards one after another in the slot making one run.
void addMissingNumbers(SlotFigures& figures, const RecordTally& tally,
                       std::span<const Card> cards) {
    // With entries 1 to 5 and only the third owned, `first` = 0 stretches `last` to 1 and gives 1
    // to 2, the owned card is stepped over, and `first` = 3 gives 4 to 5.
    for (std::size_t first = 0; first < cards.size();) {
        if (tally.ownsName(cards[first].nameId)) {
            ++first;
            continue;
        }
        std::size_t last = first;
        while (last + 1 < cards.size() && !tally.ownsName(cards[last + 1].nameId)) {
            ++last;
        }
        // A run is told by entry numbers, not by indices, and `front()` needs each card to have at
        // least one entry.
        figures.missingNumbers.push_back(
            {cards[first].entries.front(), cards[last].entries.front()});
        first = last + 1;
    }
}

SlotFigures slotFigures(const RecordTally& tally, std::size_t pack, std::size_t slot,
                        const CollectionNeeds& needs) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    const std::span<const Card> cards = vocabulary.slotCards(pack, slot);
    const std::span<const std::uint64_t> copies = tally.slotCopies(pack, slot);
    SlotFigures figures;
    figures.draws = tally.drawsOfSlot(pack, slot);
    figures.cards.reserve(cards.size());
    for (std::size_t index = 0; index < cards.size(); ++index) {
        CardFigures& card = figures.cards.emplace_back();
        card.name = cards[index].name;
        card.entries = cards[index].entries;
        // Copies are matched to cards by index alone, so both spans must keep the same order.
        card.copies = copies[index];
        card.expected = expectedCopies(figures.draws, cards[index].chances);
        if (needs.countRanges) {
            card.range = countRange(
                figures.draws, static_cast<double>(cards[index].chances) / packs::kDrawValueCount);
        }
    }
    figures.numbered = vocabulary.packs()[pack]->slots[slot].kind == packs::SlotKind::Numbered;
    if (figures.numbered) {
        addMissingNumbers(figures, tally, cards);
        return figures;
    }
    // Ownership is asked by name, not by this slot's copies, and the test on the card's own slot
    // lists a kind under one slot only.
    for (std::size_t kind : vocabulary.kindsOfPack(pack)) {
        const Card& card = vocabulary.cards()[kind];
        if (card.slot == slot && !tally.ownsName(card.nameId)) {
            figures.missingNames.push_back(card.name);
        }
    }
    return figures;
}

}  // namespace

CollectionFigures collectionFigures(const RecordTally& tally, const CollectionNeeds& needs,
                                    const PlayerCurves* curves) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    const EverySlotFairness fairness =
        needs.fairness ? everySlotFairness(tally) : EverySlotFairness{};
    CollectionFigures figures;
    figures.record = recordFigures(tally);
    figures.packs.reserve(vocabulary.packs().size());
    for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
        PackFigures& shown = figures.packs.emplace_back();
        shown.spec = vocabulary.packs()[pack];
        shown.kinds = vocabulary.kindsOfPack(pack).size();
        shown.kindsOwned = tally.kindsOwned(pack);
        if (needs.completionOdds && shown.kindsOwned != shown.kinds) {
            shown.odds = packCompletionOdds(tally, pack);
        }
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            SlotFigures& slotShown =
                shown.slots.emplace_back(slotFigures(tally, pack, slot, needs));
            if (needs.fairness) {
                slotShown.fairness = fairnessFigures(fairness.of(pack, slot));
            }
        }
        // Has to follow the loop over the slots, since it reads the draws they were just given.
        shown.opened = std::ranges::any_of(shown.slots,
                                           [](const SlotFigures& slot) { return slot.draws != 0; });
        // A pack with no packs in the player's curve is skipped unless curves of every pack are
        // wanted.
        if (curves != nullptr && (curves->of(pack).packs != 0 || needs.curvesOfEveryPack)) {
            const PlayerCurve& player = curves->of(pack);
            shown.curves =
                playerAgainstCurve(packCompletionCurve(vocabulary, pack, player), player);
        }
    }
    // Two passes keep menu order within each half: with packs 1 and 3 opened out of 0 to 3, the
    // order is 1, 3, 0, 2.
    for (const bool opened : {true, false}) {
        for (std::size_t pack = 0; pack < figures.packs.size(); ++pack) {
            if (figures.packs[pack].opened == opened) {
                figures.openedFirst.push_back(pack);
            }
        }
    }
    if (const std::optional<JudgedSlot> smallest = slotOfSmallestPValue(fairness)) {
        figures.smallestPValue = SmallestPValue{vocabulary.packs()[smallest->pack]->menuNumber,
                                                smallest->slot, smallest->fairness->pValue};
    }
    return figures;
}

}  // namespace karunemo::tally
