// The collection as the outputs show it (the report with and without --counts, the CSV, the pool,
// the chart and the SVG): the record's figures, then for each pack of the catalogue its kinds
// owned and missing, its odds of completion, each slot's cards with their copies and fairness, and
// its curves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "packs/pack_spec.h"
#include "tally/stats/card_figures.h"
#include "tally/stats/completion_odds_figures.h"
#include "tally/stats/curve_figures.h"
#include "tally/stats/fairness_figures.h"
#include "tally/stats/record_figures.h"

namespace karunemo::tally {

struct CardFigures {
    // The result line without its line end, in code page 932.
    std::string_view name;
    // The entries of its slot that draw it, ascending, from 1.
    std::span<const int> entries;
    // The copies credited to it for the counts of its slot.
    std::uint64_t copies = 0;
    ExpectedCopies expected;
    // Only where asked for.
    CountRange range;
};

// A run of missing entries of a numbered slot, one after another in the slot: first to last, or
// one entry when they are equal.
struct MissingNumbers {
    int first = 0;
    int last = 0;
};

struct SlotFigures {
    // The copies of all its cards.
    std::uint64_t draws = 0;
    // In entry order.
    std::vector<CardFigures> cards;
    // Only where asked for.
    FairnessFigures fairness;
    // The kinds not owned, as the report lists them: for a numbered slot its entries in runs,
    // for a named one the names, each kind under the first slot of the pack that has it.
    bool numbered = false;
    std::vector<MissingNumbers> missingNumbers;
    std::vector<std::string_view> missingNames;
};

struct PackFigures {
    // The catalogue's pack: its menu number, its title and its slots' labels.
    const packs::PackSpec* spec = nullptr;
    // Whether the selection draws from it at least once.
    bool opened = false;
    std::size_t kinds = 0;
    std::size_t kindsOwned = 0;
    // For a pack not complete, where asked for.
    std::optional<CompletionOdds> odds;
    std::vector<SlotFigures> slots;
    // For a pack opened at least once (or for every pack, where asked), where the player's curves
    // were given.
    std::optional<PackCurves> curves;
};

struct CollectionFigures {
    RecordFigures record;
    // In menu order.
    std::vector<PackFigures> packs;
    // Indices into `packs`: those opened, then those not, each in menu order; the order the report
    // leads with what was opened in.
    std::vector<std::size_t> openedFirst;
    // Among the slots judged, where fairness was asked for; nothing when none is judged.
    std::optional<SmallestPValue> smallestPValue;
};

}  // namespace karunemo::tally
