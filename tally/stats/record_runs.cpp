#include "tally/stats/record_runs.h"

#include <charconv>
#include <limits>

#include "tally/report/number_format.h"
#include "tally/report/tally_report.h"
#include "tally/report/tally_texts.h"

namespace karunemo::tally {
namespace {

// A number wider than its column (a run past line 9,999,999) still stands apart from the cell
// before it, so that two numbers never read as one.
void appendRightAligned(std::string& out, std::uint64_t number, std::size_t width,
                        bool firstInLine) {
    std::string cell;
    appendNumber(cell, number);
    if (cell.size() < width) {
        out.append(width - cell.size(), ' ');
    } else if (!firstInLine) {
        out += ' ';
    }
    out += cell;
}

}  // namespace

std::optional<RunChoice> parseRunChoice(std::u8string_view text) {
    if (text == u8"last") {
        return RunChoice{1, true};
    }
    const bool fromLatest = text.starts_with(u8'-');
    if (fromLatest) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < u8'0' || text.front() > u8'9') {
        return std::nullopt;
    }
    const char* first = reinterpret_cast<const char*>(text.data());
    const char* last = first + text.size();
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (end != last) {
        return std::nullopt;
    }
    // A number too large to hold is still a run number, one that no record reaches: the player
    // hears how many runs there are rather than that it is not a number.
    if (error == std::errc::result_out_of_range) {
        number = std::numeric_limits<std::uint64_t>::max();
    }
    return RunChoice{number, fromLatest};
}

std::optional<std::uint64_t> resolveRunChoice(RunChoice choice, std::uint64_t runs) {
    if (choice.number == 0 || choice.number > runs) {
        return std::nullopt;
    }
    return choice.fromLatest ? runs + 1 - choice.number : choice.number;
}

void appendRunsHeading(std::string& out) {
    out += kRunsHeading;
}

void appendRunLine(std::string& out, const RunSummary& run, const RecordVocabulary& vocabulary) {
    appendRightAligned(out, run.number, kRunNumberWidth, true);
    appendRightAligned(out, run.startLine, kRunStartWidth, false);
    appendRightAligned(out, run.resultLines, kRunResultsWidth, false);
    out += run.ended ? kRunEnded : kRunNotEnded;
    out += "  ";
    bool anyPack = false;
    for (std::size_t pack = 0; pack < run.packsOpened.size(); ++pack) {
        if (run.packsOpened[pack] == 0) {
            continue;
        }
        if (anyPack) {
            out += kPacksSeparator;
        }
        // The menu number as the menu writes it: the full-width digit its entry starts with.
        out += packTitle(*vocabulary.packs()[pack]).substr(0, 2);
        out += kPacksTimes;
        appendNumber(out, run.packsOpened[pack]);
        anyPack = true;
    }
    if (!anyPack) {
        out += kNoPacks;
    }
    out += '\n';
}

}  // namespace karunemo::tally
