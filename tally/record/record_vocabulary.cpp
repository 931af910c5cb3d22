/*
 * Flattens the packs' slots into one array of cards, and gives each distinct result line an id
 * shared by all packs. The constructor does the work in two passes, first making the numbered
 * slots' names, then building the cards; the lookups afterwards only read its tables. Positions in
 * cards_ tie those tables together: slot starts, a pack's kinds and the cards of a name are all
 * indices into it.
 */
#include "tally/record/record_vocabulary.h"

#include <algorithm>

#include "packs/draw_odds.h"
#include "packs/pack_catalogue.h"
#include "packs/result_line.h"
#include "results_log/results_log.h"

namespace karunemo::tally {
namespace {

// A marker without the line ends around it.
constexpr std::string_view markerLine(std::string_view marker) {
    // Drops one character at each end, so "\nX\n" becomes "X"; with fewer than two characters the
    // length would wrap around.
    return marker.substr(1, marker.size() - 2);
}

constexpr std::string_view withoutLineEnd(std::string_view line) {
    return line.substr(0, line.size() - 1);
}

}  // namespace

std::string_view startMarkerLine() {
    return markerLine(results_log::kStartMarker);
}

std::string_view endMarkerLine() {
    return markerLine(results_log::kEndMarker);
}

// The span is kept, not copied, so the pack array and the name tables behind it must outlive this
// object.
RecordVocabulary::RecordVocabulary(std::span<const packs::PackSpec* const> packs)
    : packs_(packs), packKinds_(packs.size()) {
    // The numbered slots' lines first, so that nothing moves once names point into madeNames_.
    for (const packs::PackSpec* pack : packs) {
        for (const packs::SlotSpec& slot : pack->slots) {
            if (slot.kind == packs::SlotKind::Numbered) {
                for (int entry = 1; entry <= slot.count; ++entry) {
                    const std::string line = packs::resultLine(slot, entry);
                    // The new string copies the view, which would dangle once `line` goes.
                    madeNames_.emplace_back(withoutLineEnd(line));
                }
            }
        }
    }

    // Walks madeNames_ in the same pack, slot and entry order that filled it; if the two passes
    // differed, numbered cards would get each other's names.
    std::size_t madeName = 0;
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        for (std::size_t slotIndex = 0; slotIndex < packs::kSlotsPerPack; ++slotIndex) {
            const packs::SlotSpec& slot = packs[pack]->slots[slotIndex];
            const std::size_t slotStart = cards_.size();
            slotStarts_.push_back(slotStart);
            for (int entry = 1; entry <= slot.size(); ++entry) {
                const std::string_view name = slot.kind == packs::SlotKind::Named
                                                  ? slot.names[static_cast<std::size_t>(entry - 1)]
                                                  : std::string_view(madeNames_[madeName++]);
                const auto known = std::find(names_.begin(), names_.end(), name);
                // For a new name this is names_.size(), the place push_back then gives it.
                const auto nameId = static_cast<std::size_t>(known - names_.begin());
                if (known == names_.end()) {
                    names_.push_back(name);
                    cardsOfName_.emplace_back();
                }
                // Searching from slotStart merges repeats within this slot only: a name at entries
                // 3 and 4 becomes one card with both entries, while in another slot it gets a card
                // of its own.
                const auto sameCard = std::find_if(
                    cards_.begin() + static_cast<std::ptrdiff_t>(slotStart), cards_.end(),
                    [&](const Card& card) { return card.nameId == nameId; });
                Card* card = nullptr;
                if (sameCard != cards_.end()) {
                    card = &*sameCard;
                } else {
                    const bool kindIsNew = std::none_of(
                        packKinds_[pack].begin(), packKinds_[pack].end(),
                        [&](std::size_t kind) { return cards_[kind].nameId == nameId; });
                    if (kindIsNew) {
                        packKinds_[pack].push_back(cards_.size());
                    }
                    cardsOfName_[nameId].push_back(cards_.size());
                    card = &cards_.emplace_back(Card{pack, slotIndex, nameId, name, {}, 0});
                }
                card->entries.push_back(entry);
                card->chances += packs::drawChances(entry, slot.size());
            }
        }
    }
    // Closes the last slot: slots of 3 and 2 cards give starts 0, 3, 5, and slotCards takes 5 - 3
    // = 2 cards from 3 for the second.
    slotStarts_.push_back(cards_.size());
    nameTable_.emplace(names_);
}

const RecordVocabulary& RecordVocabulary::ofCatalogue() {
    static const RecordVocabulary vocabulary(packs::PackCatalogue::kPacks);
    return vocabulary;
}

std::span<const Card> RecordVocabulary::slotCards(std::size_t pack, std::size_t slot) const {
    const std::size_t first = firstCardOfSlot(pack, slot);
    const std::size_t end = slotStarts_[pack * packs::kSlotsPerPack + slot + 1];
    return std::span<const Card>(cards_).subspan(first, end - first);
}

const Card* RecordVocabulary::sameNameAt(std::size_t card, std::size_t pack,
                                         std::size_t slot) const {
    // At most one card can match, since repeats within a slot were merged.
    for (const std::size_t same : cardsOfSameName(card)) {
        const Card& candidate = cards_[same];
        if (candidate.pack == pack && candidate.slot == slot) {
            return &candidate;
        }
    }
    return nullptr;
}

std::optional<std::size_t> RecordVocabulary::nameIdOf(std::string_view line) const {
    return nameTable_->find(line);
}

}  // namespace karunemo::tally
