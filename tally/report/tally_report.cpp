/*
 * Composes the whole text report from figures already computed. The record's own figures come
 * first, then the packs, then the closing notes and, with counts, the smallest p-value. An opened
 * pack shows its completion and what is missing, with the counts per slot on request. Explanations
 * of terms are given once per report, which a small set of flags passed from pack to pack keeps
 * track of, so the packs must be written in reading order.
 */
#include "tally/report/tally_report.h"

#include <cstdint>

#include "packs/pack_title.h"
#include "tally/report/completion_lines.h"
#include "tally/report/fairness_lines.h"
#include "tally/report/missing_cards.h"
#include "tally/report/number_format.h"
#include "tally/report/picture_texts.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

// Width is measured in bytes. In code page 932 a full-width character takes two bytes and two
// columns, so the cells line up there; in UTF-8 they would not. A cell wider than its column is
// kept whole.
void appendPadded(std::string& out, std::string_view cell, std::size_t width) {
    if (cell.size() < width) {
        out.append(width - cell.size(), ' ');
    }
    out += cell;
}

void appendRecordFigures(std::string& out, const RecordFigures& record, std::string_view cover) {
    out += cover;
    // The run's number and start line appear only when a single run was selected.
    if (record.selectedRun) {
        text::appendFilled(out, kSelectedRun, *record.selectedRun);
        text::appendFilled(out, kSelectedRunStart, record.selectedRunStartLine);
    }
    text::appendFilled(out, kRunsStarted, record.runsStarted);
    text::appendFilled(out, kRunsEnded, record.runsEnded);
    text::appendFilled(out, kResultLines, record.resultLines);
    // From here on, a count of zero drops its line, so an ordinary record keeps a short heading.
    if (record.utf8Lines != 0) {
        text::appendFilled(out, kUtf8Lines, record.utf8Lines);
    }
    if (record.utf16Lines != 0) {
        text::appendFilled(out, kUtf16Lines, record.utf16Lines);
    }
    if (record.linesBeforeFirstRun != 0) {
        text::appendFilled(out, kLinesBeforeFirstRun, record.linesBeforeFirstRun);
    }
    if (record.unknownLineCount == 0) {
        return;
    }
    text::appendFilled(out, kUnknownLines, record.unknownLineCount);
    for (const UnknownLine& line : record.unknownLines) {
        text::appendFilled(out, kUnknownLineNumber, line.number);
        appendShownLine(out, line.text, line.cut);
    }
    // unknownLines may hold fewer lines than were counted; the difference is reported, so 25
    // counted with 10 held says 15 more.
    if (record.unknownLineCount > record.unknownLines.size()) {
        text::appendFilled(out, kMoreUnknownLines,
                           record.unknownLineCount - record.unknownLines.size());
    }
}

// Divides by kinds, which must not be zero.
void appendCompletion(std::string& out, std::size_t owned, std::size_t kinds) {
    text::appendFilled(out, kOwned, owned);
    text::appendFilled(out, kKindsInAll, kinds);
    // Multiplying before dividing keeps the whole-number division from giving 0 for an incomplete
    // pack. The bar is rounded down like the percentage, so its last cell fills only when owned
    // reaches kinds: 299 of 300 leaves it empty and reads 99%.
    const std::size_t filled = owned * kBarCells / kinds;
    for (std::size_t cell = 0; cell < kBarCells; ++cell) {
        out += cell < filled ? kBarFilled : kBarEmpty;
    }
    // Rounded down, so that 100% means nothing is missing.
    text::appendFilled(out, kPercent, owned * 100 / kinds);
}

// A numbered slot's missing numbers on one line, runs of them as ranges: スロット１ = 1～3, 7.
void appendMissing(std::string& out, const PackFigures& pack) {
    // The heading counts kinds, not entries, so it can be smaller than the amount of numbers
    // listed below it when a card stands at several entries.
    text::appendFilled(out, kMissing, pack.kinds - pack.kindsOwned);
    for (std::size_t slot = 0; slot < pack.slots.size(); ++slot) {
        const SlotFigures& figures = pack.slots[slot];
        if (figures.numbered) {
            // appendMissingNumbers writes nothing for a slot with none missing, so an indent
            // written regardless would be left over at the start of the next line.
            if (!figures.missingNumbers.empty()) {
                out.append(kIndent, ' ');
            }
            appendMissingNumbers(out, pack.spec->slots[slot], figures);
            continue;
        }
        for (std::string_view name : figures.missingNames) {
            out.append(kIndent, ' ').append(kSlotNames[slot]).append("  ");
            out.append(name).append("\n");
        }
    }
}

// Entries are joined by a bare comma, as in 3,7, which keeps the cell narrow.
void appendEntries(std::string& out, const CardFigures& card) {
    for (std::size_t index = 0; index < card.entries.size(); ++index) {
        if (index != 0) {
            out += ',';
        }
        appendNumber(out, static_cast<std::uint64_t>(card.entries[index]));
    }
}

// The words of the counts that a player may not know, each explained where it first appears.
struct CountsWords {
    bool expectedExplained = false;
    bool fairnessExplained = false;
};

// Reads and updates words, so the first pack written gets the longer heading and later ones the
// short one.
void appendCounts(std::string& out, const PackFigures& pack, CountsWords& words) {
    out += words.expectedExplained ? kCountsHeading : kCountsHeadingExplained;
    words.expectedExplained = true;
    for (std::size_t slot = 0; slot < pack.slots.size(); ++slot) {
        const SlotFigures& figures = pack.slots[slot];
        out.append(kIndent, ' ').append(kSlotNames[slot]);
        text::appendFilled(out, kSlotDraws, figures.draws);
        // A slot with too few draws shows neither chi-square nor a p-value, so the explanation
        // waits for the first slot that does and stands directly above its verdict.
        if (!words.fairnessExplained && figures.fairness.verdict != FairnessVerdict::TooFewDraws) {
            out.append(kFairnessIndent, ' ').append(kChiSquareMeaning);
            out.append(kFairnessIndent, ' ').append(kPValueMeaning);
            words.fairnessExplained = true;
        }
        appendSlotFairness(out, figures.fairness);
        out.append(kIndent, ' ');
        appendPadded(out, kEntryColumn, kEntryWidth);
        appendPadded(out, kCountColumn, kCountWidth);
        appendPadded(out, kExpectedColumn, kExpectedWidth);
        out.append("  ").append(kNameColumn).append("\n");

        // One buffer serves the three number cells of a row. They are built apart from the output
        // because padding on the left needs the finished length, and the buffer is cleared before
        // each since the helpers append.
        std::string cell;
        for (const CardFigures& card : figures.cards) {
            out.append(kIndent, ' ');
            cell.clear();
            appendEntries(cell, card);
            appendPadded(out, cell, kEntryWidth);
            cell.clear();
            appendNumber(cell, card.copies);
            appendPadded(out, cell, kCountWidth);
            cell.clear();
            appendExpectedToTwoDigits(cell, card.expected);
            appendPadded(out, cell, kExpectedWidth);
            out.append("  ").append(card.name).append("\n");
        }
    }
}

// Starts with an empty line, which sets the pack apart from whatever was written before it.
void appendPackInFull(std::string& out, const PackFigures& pack, bool withCounts,
                      CountsWords& words) {
    out.append("\n");
    packs::appendPackTitle(out, *pack.spec);
    out.append("\n");
    appendCompletion(out, pack.kindsOwned, pack.kinds);
    // A complete pack has nothing to list and no odds left to give. For an incomplete one the odds
    // are optional and follow the missing cards.
    if (pack.kindsOwned == pack.kinds) {
        out += kComplete;
    } else {
        appendMissing(out, pack);
        if (pack.odds) {
            appendCompletionOdds(out, *pack.odds);
        }
    }
    if (withCounts) {
        appendCounts(out, pack, words);
    }
}

}  // namespace

// With PacksInFull::Every the packs keep their own order and unopened ones are written in full
// too; otherwise openedFirst sets the order and unopened packs shrink to a title.
std::string reportText(const CollectionFigures& figures, std::string_view cover, bool withCounts,
                       PacksInFull inFull) {
    std::string out;
    appendRecordFigures(out, figures.record, cover);
    CountsWords words;
    if (inFull == PacksInFull::Every) {
        for (const PackFigures& pack : figures.packs) {
            appendPackInFull(out, pack, withCounts, words);
        }
    } else {
        // The packs not opened stand together, one line each, under the last one opened.
        bool firstNotOpened = true;
        // openedFirst holds indexes into figures.packs, not packs. The single blank line before
        // the unopened ones relies on its putting them after the opened ones.
        for (const std::size_t index : figures.openedFirst) {
            const PackFigures& pack = figures.packs[index];
            if (pack.opened) {
                appendPackInFull(out, pack, withCounts, words);
                continue;
            }
            if (firstNotOpened) {
                out.append("\n");
                firstNotOpened = false;
            }
            packs::appendPackTitle(out, *pack.spec);
            out.append(kNotOpened).append("\n");
        }
    }
    out.append("\n").append(kKindsNote);
    if (withCounts) {
        // When no slot had draws enough, the meaning of a p-value has not been given yet, so it
        // comes here, ahead of the closing line that speaks of it.
        if (!words.fairnessExplained) {
            out += kPValueMeaning;
        }
        appendSmallestPValue(out, figures.smallestPValue);
    }
    return out;
}

}  // namespace karunemo::tally
