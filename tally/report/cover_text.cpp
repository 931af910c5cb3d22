/*
 * Builds the opening line of a text output: a shown name, then which runs are covered, then their
 * times in brackets when there are any to give. appendCover writes the line without its end, and
 * coverLines adds the end and, for an empty selection, a second line.
 */
#include "tally/report/cover_text.h"

#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

constexpr std::string_view kCoverHeading = text::cp932<u8"記録：">;
constexpr text::NumberFormat kWholeRecord = text::cp932<u8"　全%d回">;
constexpr text::NumberFormat kOneRun = text::cp932<u8"　%d回目">;
constexpr text::NumberFormat kRunsChosen = text::cp932<u8"　%d回">;
constexpr std::string_view kTimesOpen = text::cp932<u8"（">;
constexpr std::string_view kTimesSeparator = text::cp932<u8"、">;
constexpr std::string_view kTimesClose = text::cp932<u8"）">;
constexpr text::NumberFormat kRunsWithoutTime = text::cp932<u8"時刻の決まらない回 %d回">;
constexpr std::string_view kNothingChosen = text::cp932<u8"選んだ範囲に開封はありません\n">;

}  // namespace

void appendCover(std::string& out, std::string_view shownName, const CoverFigures& cover,
                 const UtcOffsetAt& offsetAt) {
    out += kCoverHeading;
    out += shownName;
    switch (cover.runs) {
        case CoveredRuns::Whole:
            text::appendFilled(out, kWholeRecord, cover.runsInRecord);
            break;
        case CoveredRuns::One:
            text::appendFilled(out, kOneRun, cover.run);
            break;
        case CoveredRuns::ByTime:
            text::appendFilled(out, kRunsChosen, cover.runsChosen);
            break;
    }
    // Both ends are dereferenced below only when this holds. With five runs chosen, two of them
    // without a time, the bracket holds the span, the separator and then the count 2; without a
    // span, the count stands alone.
    const bool span = cover.dated && cover.first && cover.last;
    const bool withoutTime = cover.dated && cover.withoutTime != 0;
    if (!span && !withoutTime) {
        return;
    }
    out += kTimesOpen;
    if (span) {
        appendShortSpan(out, *cover.first, *cover.last, offsetAt);
    }
    if (withoutTime) {
        if (span) {
            out += kTimesSeparator;
        }
        text::appendFilled(out, kRunsWithoutTime, cover.withoutTime);
    }
    out += kTimesClose;
}

std::string coverLines(std::string_view shownName, const CoverFigures& cover,
                       const UtcOffsetAt& offsetAt) {
    std::string out;
    appendCover(out, shownName, cover, offsetAt);
    out += '\n';
    // This text brings its own line end, so the result ends in a line break either way.
    if (choosesNothing(cover)) {
        out += kNothingChosen;
    }
    return out;
}

}  // namespace karunemo::tally
