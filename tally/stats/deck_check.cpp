/*
 * Merges a deck list into one entry for each card and judges each entry against the pool.
 * checkDeck makes one pass that sums the copies of the lines, then a second that sets the
 * verdicts, since a later line can still raise a card's sum. Names that no pack holds go to
 * nearestNamesOf for suggestions instead of a pool count. The card names handed back are views,
 * not copies.
 */
#include "tally/stats/deck_check.h"

#include <unordered_map>

#include "text/nearest_names.h"

namespace karunemo::tally {
namespace {

std::vector<std::string_view> nearestNamesOf(std::u8string_view folded, const DeckNames& names) {
    const std::span<const std::u8string_view> candidates = names.foldedNames();
    const std::vector<std::u8string_view> nearest = text::nearestNames(
        folded, candidates, text::mostEditsForSlip(text::codePointCount(folded)));
    std::vector<std::string_view> shown;
    for (const std::u8string_view name : nearest) {
        if (shown.size() == kNearestNamesShown) {
            break;
        }
        const std::size_t nameId = *names.nameIdOf(name);
        shown.push_back(names.vocabulary().cards()[names.vocabulary().cardsNamed(nameId)[0]].name);
    }
    return shown;
}

}  // namespace

DeckFigures checkDeck(const DeckList& list, const DeckNames& names, const RecordTally& tally) {
    DeckFigures figures;
    // A card is told by its name id; a name that no pack holds, by its folded form.
    std::unordered_map<std::size_t, std::size_t> placeOfCard;
    std::unordered_map<std::u8string, std::size_t> placeOfUnknown;
    for (const DeckLine& line : list.lines) {
        figures.copies += line.copies;
        const std::size_t next = figures.cards.size();
        // emplace stores next only for a new card and otherwise gives back the earlier place, so
        // place equals next just when an entry must be added. Both maps number into the one list:
        // lines of A, B and A get places 0, 1 and 0.
        const std::size_t place = line.nameId
                                      ? placeOfCard.emplace(*line.nameId, next).first->second
                                      : placeOfUnknown.emplace(line.foldedName, next).first->second;
        if (place == next) {
            DeckCardFigures card;
            card.line = line.line;
            if (line.nameId) {
                const std::size_t firstCard = names.vocabulary().cardsNamed(*line.nameId)[0];
                card.name = names.vocabulary().cards()[firstCard].name;
                card.inPool = tally.copiesOfName(*line.nameId);
            } else {
                card.typedName = line.typedName;
                card.nearestNames = nearestNamesOf(line.foldedName, names);
                card.verdict = DeckVerdict::Unknown;
            }
            figures.cards.push_back(std::move(card));
        }
        figures.cards[place].inDeck += line.copies;
    }
    for (DeckCardFigures& card : figures.cards) {
        // An unknown name is passed over, as its inPool of 0 would otherwise make it Short.
        if (card.verdict != DeckVerdict::Unknown && card.inDeck > card.inPool) {
            card.verdict = DeckVerdict::Short;
        }
    }
    return figures;
}

}  // namespace karunemo::tally
