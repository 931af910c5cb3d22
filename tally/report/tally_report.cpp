#include "tally/report/tally_report.h"

#include <algorithm>
#include <cstdint>

#include "packs/pack_title.h"
#include "tally/report/completion_lines.h"
#include "tally/report/fairness_lines.h"
#include "tally/report/number_format.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/completion_odds.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

void appendPadded(std::string& out, std::string_view cell, std::size_t width) {
    if (cell.size() < width) {
        out.append(width - cell.size(), ' ');
    }
    out += cell;
}

void appendRecordFigures(std::string& out, const RecordTally& tally, std::string_view cover) {
    out += cover;
    if (const std::optional<std::uint64_t> run = tally.selectedRun()) {
        text::appendFilled(out, kSelectedRun, *run);
        text::appendFilled(out, kSelectedRunStart, tally.selectedRunStartLine());
    }
    text::appendFilled(out, kRunsStarted, tally.runsStarted());
    text::appendFilled(out, kRunsEnded, tally.runsEnded());
    text::appendFilled(out, kResultLines, tally.resultLines());
    if (tally.utf8Lines() != 0) {
        text::appendFilled(out, kUtf8Lines, tally.utf8Lines());
    }
    if (tally.utf16Lines() != 0) {
        text::appendFilled(out, kUtf16Lines, tally.utf16Lines());
    }
    if (!tally.selectedRun() && tally.linesBeforeFirstRun() != 0) {
        text::appendFilled(out, kLinesBeforeFirstRun, tally.linesBeforeFirstRun());
    }
    if (tally.unknownLineCount() == 0) {
        return;
    }
    text::appendFilled(out, kUnknownLines, tally.unknownLineCount());
    for (const UnknownLine& line : tally.unknownLines()) {
        text::appendFilled(out, kUnknownLineNumber, line.number);
        appendShownLine(out, line.text, line.cut);
    }
    if (tally.unknownLineCount() > tally.unknownLines().size()) {
        text::appendFilled(out, kMoreUnknownLines,
                           tally.unknownLineCount() - tally.unknownLines().size());
    }
}

void appendCompletion(std::string& out, std::size_t owned, std::size_t kinds) {
    text::appendFilled(out, kOwned, owned);
    text::appendFilled(out, kKindsInAll, kinds);
    const std::size_t filled = owned * kBarCells / kinds;
    for (std::size_t cell = 0; cell < kBarCells; ++cell) {
        out += cell < filled ? kBarFilled : kBarEmpty;
    }
    // Rounded down, so that 100% means nothing is missing.
    text::appendFilled(out, kPercent, owned * 100 / kinds);
}

// A numbered slot's missing numbers on one line, runs of them as ranges: スロット１ = 1～3, 7.
void appendMissingNumbers(std::string& out, const RecordTally& tally, const packs::SlotSpec& slot,
                          std::span<const Card> cards) {
    std::string numbers;
    for (std::size_t first = 0; first < cards.size();) {
        if (tally.ownsName(cards[first].nameId)) {
            ++first;
            continue;
        }
        std::size_t last = first;
        while (last + 1 < cards.size() && !tally.ownsName(cards[last + 1].nameId)) {
            ++last;
        }
        if (!numbers.empty()) {
            numbers += kNumberRangeSeparator;
        }
        appendNumber(numbers, static_cast<std::uint64_t>(cards[first].entries.front()));
        if (last != first) {
            numbers += kNumberRangeDash;
            appendNumber(numbers, static_cast<std::uint64_t>(cards[last].entries.front()));
        }
        first = last + 1;
    }
    if (!numbers.empty()) {
        out.append(kIndent, ' ');
        out.append(slot.labelFormat->textBeforeNumber());
        out.append(numbers).append("\n");
    }
}

void appendMissing(std::string& out, const RecordTally& tally, std::size_t packIndex,
                   std::size_t missing) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    text::appendFilled(out, kMissing, missing);
    const packs::PackSpec& pack = *vocabulary.packs()[packIndex];
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        const std::span<const Card> cards = vocabulary.slotCards(packIndex, slot);
        if (pack.slots[slot].kind == packs::SlotKind::Numbered) {
            appendMissingNumbers(out, tally, pack.slots[slot], cards);
            continue;
        }
        for (std::size_t kind : vocabulary.kindsOfPack(packIndex)) {
            const Card& card = vocabulary.cards()[kind];
            if (card.slot == slot && !tally.ownsName(card.nameId)) {
                out.append(kIndent, ' ').append(kSlotNames[slot]).append("  ");
                out.append(card.name).append("\n");
            }
        }
    }
}

void appendEntries(std::string& out, const Card& card) {
    for (std::size_t index = 0; index < card.entries.size(); ++index) {
        if (index != 0) {
            out += ',';
        }
        appendNumber(out, static_cast<std::uint64_t>(card.entries[index]));
    }
}

void appendCounts(std::string& out, const RecordTally& tally, std::size_t pack,
                  const EverySlotFairness& fairness) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    out += kCountsHeading;
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        const std::uint64_t draws = tally.drawsOfSlot(pack, slot);
        out.append(kIndent, ' ').append(kSlotNames[slot]);
        text::appendFilled(out, kSlotDraws, draws);
        appendSlotFairness(out, fairness.of(pack, slot));
        out.append(kIndent, ' ');
        appendPadded(out, kEntryColumn, kEntryWidth);
        appendPadded(out, kCountColumn, kCountWidth);
        appendPadded(out, kExpectedColumn, kExpectedWidth);
        out.append("  ").append(kNameColumn).append("\n");

        const std::span<const Card> cards = vocabulary.slotCards(pack, slot);
        const std::span<const std::uint64_t> copies = tally.slotCopies(pack, slot);
        std::string cell;
        for (std::size_t index = 0; index < cards.size(); ++index) {
            const Card& card = cards[index];
            out.append(kIndent, ' ');
            cell.clear();
            appendEntries(cell, card);
            appendPadded(out, cell, kEntryWidth);
            cell.clear();
            appendNumber(cell, copies[index]);
            appendPadded(out, cell, kCountWidth);
            cell.clear();
            appendExpectedToTwoDigits(cell, draws, card.chances);
            appendPadded(out, cell, kExpectedWidth);
            out.append("  ").append(card.name).append("\n");
        }
    }
}

}  // namespace

std::string reportText(const RecordTally& tally, std::string_view cover, bool withCounts) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    const EverySlotFairness fairness = withCounts ? everySlotFairness(tally) : EverySlotFairness{};
    std::string out;
    appendRecordFigures(out, tally, cover);
    for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
        const std::size_t kinds = vocabulary.kindsOfPack(pack).size();
        const std::size_t owned = tally.kindsOwned(pack);
        out.append("\n");
        packs::appendPackTitle(out, *vocabulary.packs()[pack]);
        out.append("\n");
        appendCompletion(out, owned, kinds);
        if (owned == kinds) {
            out += kComplete;
        } else {
            appendMissing(out, tally, pack, kinds - owned);
            appendCompletionOdds(out, packCompletionOdds(tally, pack));
        }
        if (withCounts) {
            appendCounts(out, tally, pack, fairness);
        }
    }
    out.append("\n").append(kKindsNote);
    if (withCounts) {
        appendSmallestPValue(out, fairness, vocabulary);
    }
    return out;
}

}  // namespace karunemo::tally
