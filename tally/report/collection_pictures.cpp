#include "tally/report/collection_pictures.h"

#include <cstddef>
#include <span>
#include <vector>

#include "packs/draw_odds.h"
#include "packs/pack_title.h"
#include "tally/report/collection_svg.h"
#include "tally/report/completion_chart.h"
#include "tally/report/fairness_lines.h"
#include "tally/report/picture_texts.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/completion_curve.h"
#include "tally/stats/count_range.h"
#include "tally/stats/slot_fairness.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

std::string packTitleOf(const RecordVocabulary& vocabulary, std::size_t pack) {
    std::string title;
    packs::appendPackTitle(title, *vocabulary.packs()[pack]);
    return title;
}

// The verdict line of the report, without the report's indent and line end.
std::string verdictOf(const SlotFairness& fairness) {
    std::string line;
    appendSlotFairness(line, fairness);
    const std::size_t start = line.find_first_not_of(' ');
    const std::size_t end = line.find_last_not_of("\n ");
    return text::utf8FromCp932(std::string_view(line).substr(start, end + 1 - start));
}

}  // namespace

std::string chartText(const RecordTally& tally, const PlayerCurves& curves, int width) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    std::string out;
    for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
        const PlayerCurve& player = curves.of(pack);
        if (player.packs == 0) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        appendCompletionChart(out, packTitleOf(vocabulary, pack),
                              packCompletionCurve(vocabulary, pack, player), player, width);
    }
    return out.empty() ? std::string(kChartNothingOpened) : out;
}

std::string svgText(const RecordTally& tally, const PlayerCurves& curves, std::string_view cover) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    const EverySlotFairness fairness = everySlotFairness(tally);
    // The curves stay where they are while the panels point at them.
    std::vector<CompletionCurve> completion;
    std::vector<std::size_t> opened;
    for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
        if (curves.of(pack).packs != 0) {
            opened.push_back(pack);
            completion.push_back(packCompletionCurve(vocabulary, pack, curves.of(pack)));
        }
    }
    std::vector<SvgPack> panels;
    for (std::size_t index = 0; index < opened.size(); ++index) {
        const std::size_t pack = opened[index];
        SvgPack panel;
        panel.title = text::utf8FromCp932(packTitleOf(vocabulary, pack));
        panel.curve = &completion[index];
        panel.player = &curves.of(pack);
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            SvgSlot& shown = panel.slots.emplace_back();
            shown.name = text::utf8FromCp932(kSlotNames[slot]);
            shown.verdict = verdictOf(fairness.of(pack, slot));
            const std::uint64_t draws = tally.drawsOfSlot(pack, slot);
            const std::span<const Card> cards = vocabulary.slotCards(pack, slot);
            const std::span<const std::uint64_t> copies = tally.slotCopies(pack, slot);
            for (std::size_t card = 0; card < cards.size(); ++card) {
                const double chance =
                    static_cast<double>(cards[card].chances) / packs::kDrawValueCount;
                shown.cards.push_back({text::utf8FromCp932(cards[card].name), copies[card], draws,
                                       cards[card].chances, countRange(draws, chance)});
            }
        }
        panels.push_back(std::move(panel));
    }
    return collectionSvg(panels, text::utf8FromCp932(cover));
}

}  // namespace karunemo::tally
