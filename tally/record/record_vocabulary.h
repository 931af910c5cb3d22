// Every line the program writes to the record, as the tally knows it: the two markers, and each
// result line of each pack in the catalogue as a card of one slot.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "packs/pack_spec.h"
#include "tally/record/name_table.h"

namespace karunemo::tally {

// The markers as lines of the record: each is an empty line followed by this line.
std::string_view startMarkerLine();
std::string_view endMarkerLine();

// One result line in one slot of one pack. A name that stands at several entries of the slot (two
// of pack 4's slot 5 are 精神操作) is one card drawn by all of them.
struct Card {
    std::size_t pack;  // place in the catalogue, in menu order
    std::size_t slot;  // 0 to 4
    std::size_t nameId;
    // The result line without its line end, in code page 932.
    std::string_view name;
    std::vector<int> entries;  // ascending, from 1
    // Out of packs::kDrawValueCount generator values, how many draw this card.
    int chances = 0;
};

class RecordVocabulary {
  public:
    // The cards of every pack of `packs`, in menu order, slot order and order of first entry.
    explicit RecordVocabulary(std::span<const packs::PackSpec* const> packs);
    // Cards and the name table point into the object's own storage.
    RecordVocabulary(const RecordVocabulary&) = delete;
    RecordVocabulary& operator=(const RecordVocabulary&) = delete;

    // The one built from the program's own catalogue.
    static const RecordVocabulary& ofCatalogue();

    std::span<const packs::PackSpec* const> packs() const { return packs_; }
    std::span<const Card> cards() const { return cards_; }
    std::size_t nameCount() const { return names_.size(); }

    // The cards of slot `slot` of pack `pack`.
    std::span<const Card> slotCards(std::size_t pack, std::size_t slot) const;
    std::size_t firstCardOfSlot(std::size_t pack, std::size_t slot) const {
        return slotStarts_[pack * packs::kSlotsPerPack + slot];
    }

    // The cards of pack `pack` whose names are the pack's kinds: each distinct name once, at its
    // first place in slot order.
    std::span<const std::size_t> kindsOfPack(std::size_t pack) const { return packKinds_[pack]; }

    // The id of the result line `line` (without its line end), or nothing when no pack writes it.
    std::optional<std::size_t> nameIdOf(std::string_view line) const;

    // The cards, in different packs or slots, that the result line `nameId` stands for.
    std::span<const std::size_t> cardsNamed(std::size_t nameId) const {
        return cardsOfName_[nameId];
    }
    // The cards with the name of card `card`, `card` among them: every card its line can be.
    std::span<const std::size_t> cardsOfSameName(std::size_t card) const {
        return cardsNamed(cards_[card].nameId);
    }
    // The card of slot `slot` of pack `pack` whose line is card `card`'s, or nullptr when that
    // slot has no such line.
    const Card* sameNameAt(std::size_t card, std::size_t pack, std::size_t slot) const;

  private:
    std::span<const packs::PackSpec* const> packs_;
    // Names of numbered slots are made here; the others point into the packs' tables.
    std::vector<std::string> madeNames_;
    std::vector<std::string_view> names_;
    // Built once names_ is complete.
    std::optional<NameTable> nameTable_;
    std::vector<std::vector<std::size_t>> cardsOfName_;
    std::vector<Card> cards_;
    // Where each slot's cards start in cards_, with one extra at the end.
    std::vector<std::size_t> slotStarts_;
    std::vector<std::vector<std::size_t>> packKinds_;
};

}  // namespace karunemo::tally
