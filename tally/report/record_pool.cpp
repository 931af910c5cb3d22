#include "tally/report/record_pool.h"

#include "packs/pack_title.h"
#include "tally/report/number_format.h"
#include "tally/report/tally_texts.h"

namespace karunemo::tally {

std::string poolText(const RecordTally& tally) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    std::string out;
    // The cards stand in pack and slot order.
    const std::span<const Card> cards = vocabulary.cards();
    for (std::size_t card = 0; card < cards.size();) {
        const std::size_t pack = cards[card].pack;
        std::string lines;
        for (; card < cards.size() && cards[card].pack == pack; ++card) {
            if (tally.holdsCard(card)) {
                appendNumber(lines, tally.copiesOfCard(card));
                lines.append(" ").append(cards[card].name).append("\n");
            }
        }
        if (lines.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        packs::appendPackTitle(out, *vocabulary.packs()[pack]);
        out.append("\n").append(lines);
    }
    // Said rather than left blank, so that an empty pool does not read as a failure.
    return out.empty() ? std::string(kEmptyPool) : out;
}

}  // namespace karunemo::tally
