/*
 * Turns a tally's figures into the chart and the SVG document. Both functions take their header
 * and notes from the same helpers and part the packs by whether they have curves: those with
 * curves get a picture, the others a line. chartText appends to one string and stays in code page
 * 932. svgText fills an SvgPage with UTF-8 text, converting what comes in code page 932 on the
 * way, and collectionSvg draws it; the page points into the figures, which must live until then.
 */
#include "tally/report/collection_pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "packs/pack_title.h"
#include "tally/report/collection_svg.h"
#include "tally/report/completion_chart.h"
#include "tally/report/fairness_lines.h"
#include "tally/report/picture_texts.h"
#include "tally/report/tally_texts.h"
#include "text/cp932_to_utf8.h"
#include "text/number_text.h"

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

// The header's lines, in code page 932, without line ends: the cover, then the packs opened and,
// where the record was dated, the audit's verdict on the runs chosen.
std::vector<std::string> headerOf(const PictureCover& cover) {
    std::string counts;
    text::appendFilled(counts, kHeaderPacks, cover.figures.packsOpened);
    // The outer test asks whether there is a verdict at all, the inner one which it is: without a
    // verdict nothing is added.
    if (cover.figures.passes) {
        counts += *cover.figures.passes ? kHeaderAuditPasses : kHeaderAuditFails;
    }
    return {std::string(cover.line), counts};
}

std::span<const std::string_view> notesOf(const PictureCover& cover) {
    if (!cover.figures.backToBack) {
        return {};
    }
    return kBackToBack;
}

bool nothingOpened(const CollectionFigures& figures) {
    // True for a tally with no packs at all as well, since none_of holds for an empty range.
    return std::ranges::none_of(figures.packs,
                                [](const PackFigures& pack) { return pack.curves.has_value(); });
}

}  // namespace

std::string chartText(const CollectionFigures& figures, const PictureCover& cover, int width) {
    std::string out;
    for (const std::string& line : headerOf(cover)) {
        appendFolded(out, line, width);
    }
    out += '\n';
    if (nothingOpened(figures)) {
        return out.append(kChartNothingOpened);
    }
    bool first = true;
    for (const PackFigures& pack : figures.packs) {
        if (pack.curves) {
            // Only the second and later charts get a line end put before them.
            out.append(first ? "" : "\n");
            appendCompletionChart(out, packTitleOf(pack), *pack.curves, width, notesOf(cover));
            first = false;
        }
    }
    // What was not opened, after what was: a line each, the title cut to leave room for its word.
    first = true;
    for (const PackFigures& pack : figures.packs) {
        if (!pack.curves) {
            out.append(first ? "\n" : "");
            // A byte count serves as a column count here: in code page 932 a two-byte character
            // fills two columns. The size is cast to int so that the subtraction stays signed.
            appendFitted(out, packTitleOf(pack), width - static_cast<int>(kNotOpened.size()));
            out.append(kNotOpened).append("\n");
            first = false;
        }
    }
    return out;
}

std::string svgText(const CollectionFigures& figures, const PictureCover& cover) {
    SvgPage page;
    for (const std::string& line : headerOf(cover)) {
        page.header.push_back(text::utf8FromCp932(line));
    }
    for (std::string_view note : notesOf(cover)) {
        page.notes.push_back(text::utf8FromCp932(note));
    }
    for (const PackFigures& pack : figures.packs) {
        if (!pack.curves) {
            page.notOpened.push_back(
                text::utf8FromCp932(packTitleOf(pack) + std::string(kNotOpened)));
            continue;
        }
        // The reference holds only until the next emplace_back, so the panel is filled within this
        // pass of the loop.
        SvgPack& panel = page.packs.emplace_back();
        panel.title = text::utf8FromCp932(packTitleOf(pack));
        panel.curve = &pack.curves->completion;
        panel.player = &pack.curves->player;
        std::string standing;
        appendStanding(standing, *pack.curves);
        // Removes the last character, so the standing must not be empty here: pop_back on an empty
        // string is undefined.
        standing.pop_back();
        panel.standing = text::utf8FromCp932(standing);
        // The slots with too few draws to judge make one line, which says when all of them can be.
        std::uint64_t morePacks = 0;
        std::string unjudged;
        for (std::size_t slot = 0; slot < pack.slots.size(); ++slot) {
            const FairnessFigures& fairness = pack.slots[slot].fairness;
            if (fairness.verdict == FairnessVerdict::TooFewDraws) {
                // The separator is joined without conversion and so must be UTF-8 already, unlike
                // the slot names.
                unjudged += unjudged.empty() ? "" : kSvgSlotSeparator;
                unjudged += text::utf8FromCp932(kSlotNames[slot]);
                // The largest need counts: with slots that want 12 and 30 more packs the line says
                // 30.
                morePacks = std::max(morePacks, fairness.morePacksNeeded);
                continue;
            }
            SvgSlot& shown = panel.slots.emplace_back();
            shown.name = text::utf8FromCp932(kSlotNames[slot]);
            shown.verdict = verdictOf(fairness);
            for (const CardFigures& card : pack.slots[slot].cards) {
                shown.cards.push_back(
                    {text::utf8FromCp932(card.name), card.copies, card.expected, card.range});
            }
        }
        if (!unjudged.empty()) {
            panel.unjudged = {unjudged,
                              std::string(text::NumberText(kSvgUnjudged, morePacks).view())};
        }
    }
    return collectionSvg(page);
}

}  // namespace karunemo::tally
