/*
 * Builds the list of owned cards pack by pack, one line with count and name for each card that has
 * copies, under the pack's title.
 */
#include "tally/report/record_pool.h"

#include "packs/pack_title.h"
#include "tally/report/number_format.h"
#include "tally/report/tally_texts.h"

namespace karunemo::tally {

std::string poolText(const CollectionFigures& figures) {
    std::string out;
    // A pack's lines are gathered apart from the output, because its title is to be written only
    // once a card is known to follow. Clearing the buffer for each pack keeps one pack's cards
    // from appearing under the next title.
    std::string lines;
    for (const PackFigures& pack : figures.packs) {
        lines.clear();
        for (const SlotFigures& slot : pack.slots) {
            for (const CardFigures& card : slot.cards) {
                if (card.copies != 0) {
                    appendNumber(lines, card.copies);
                    lines.append(" ").append(card.name).append("\n");
                }
            }
        }
        if (lines.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        packs::appendPackTitle(out, *pack.spec);
        out.append("\n").append(lines);
    }
    // Said rather than left blank, so that an empty pool does not read as a failure.
    return out.empty() ? std::string(kEmptyPool) : out;
}

}  // namespace karunemo::tally
