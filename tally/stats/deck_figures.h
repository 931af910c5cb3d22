// A deck list checked against the pool, as plain figures for the report: each card of the list
// once, with the copies the list asks for and the copies the pool holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karunemo::tally {

enum class DeckVerdict { Fits, Short, Unknown };

struct DeckCardFigures {
    // The first line that names it, from 1.
    std::uint64_t line = 0;
    // The card's own name, in code page 932; empty for a name that no pack holds.
    std::string_view name;
    // For a name that no pack holds: as the list gives it, in UTF-8, and the catalogue's names
    // nearest to it, nearest first, in code page 932.
    std::u8string typedName;
    std::vector<std::string_view> nearestNames;
    // The copies of all its lines, and what the pool holds of it over every pack.
    std::uint64_t inDeck = 0;
    std::uint64_t inPool = 0;
    DeckVerdict verdict = DeckVerdict::Fits;
};

struct DeckFigures {
    // In the order of the list's first line for each.
    std::vector<DeckCardFigures> cards;
    // The copies of every line of the list.
    std::uint64_t copies = 0;

    bool fits() const {
        for (const DeckCardFigures& card : cards) {
            if (card.verdict != DeckVerdict::Fits) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace karunemo::tally
