#include "tally/report/record_pool.h"

#include <cstdint>

#include "tally/report/number_format.h"
#include "tally/report/tally_report.h"

namespace karunemo::tally {

std::string poolText(const RecordTally& tally) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    std::string out;
    for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
        std::string lines;
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            const std::size_t first = vocabulary.firstCardOfSlot(pack, slot);
            const std::span<const Card> cards = vocabulary.slotCards(pack, slot);
            for (std::size_t index = 0; index < cards.size(); ++index) {
                const std::uint64_t copies = tally.copiesOfCard(first + index);
                if (copies != 0) {
                    appendNumber(lines, copies);
                    lines.append(" ").append(cards[index].name).append("\n");
                }
            }
        }
        if (lines.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        out.append(packTitle(*vocabulary.packs()[pack])).append("\n").append(lines);
    }
    return out;
}

}  // namespace karunemo::tally
