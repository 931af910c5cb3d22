#include "tally/report/collection_pictures.h"

#include <cstddef>
#include <vector>

#include "packs/pack_title.h"
#include "tally/report/collection_svg.h"
#include "tally/report/completion_chart.h"
#include "tally/report/fairness_lines.h"
#include "tally/report/picture_texts.h"
#include "tally/report/tally_texts.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

std::string packTitleOf(const PackFigures& pack) {
    std::string title;
    packs::appendPackTitle(title, *pack.spec);
    return title;
}

// The verdict in the report's words, without the report's indent and line end.
std::string verdictOf(const FairnessFigures& fairness) {
    std::string verdict;
    appendFairnessVerdict(verdict, fairness);
    return text::utf8FromCp932(verdict);
}

}  // namespace

std::string chartText(const CollectionFigures& figures, int width) {
    std::string out;
    for (const PackFigures& pack : figures.packs) {
        if (!pack.curves) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        appendCompletionChart(out, packTitleOf(pack), *pack.curves, width);
    }
    return out.empty() ? std::string(kChartNothingOpened) : out;
}

std::string svgText(const CollectionFigures& figures, std::string_view cover) {
    std::vector<SvgPack> panels;
    for (const PackFigures& pack : figures.packs) {
        if (!pack.curves) {
            continue;
        }
        SvgPack& panel = panels.emplace_back();
        panel.title = text::utf8FromCp932(packTitleOf(pack));
        panel.curve = &pack.curves->completion;
        panel.player = &pack.curves->player;
        for (std::size_t slot = 0; slot < pack.slots.size(); ++slot) {
            SvgSlot& shown = panel.slots.emplace_back();
            shown.name = text::utf8FromCp932(kSlotNames[slot]);
            shown.verdict = verdictOf(pack.slots[slot].fairness);
            for (const CardFigures& card : pack.slots[slot].cards) {
                shown.cards.push_back(
                    {text::utf8FromCp932(card.name), card.copies, card.expected, card.range});
            }
        }
    }
    return collectionSvg(panels, text::utf8FromCp932(cover));
}

}  // namespace karunemo::tally
