/*
 * Writes the datings of runs as text in code page 932 and as CSV rows in UTF-8. The verdict of a
 * run steers each form: it decides whether times, candidates, a pack table or a bare reason is
 * written. An audit text is put together by the caller from AuditText's heading, then one part per
 * run, then the verdict, and the object remembers between runs whether the weight has been
 * explained. The CSV has no such state, so its rows depend only on the dating passed in.
 */
#include "tally/report/dating_report.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tally/report/dating_texts.h"
#include "tally/report/number_format.h"
#include "tally/report/tally_csv.h"
#include "text/cp932_to_utf8.h"
#include "text/utf8_bytes.h"

namespace karunemo::tally {
namespace {

constexpr std::size_t kLineWidth = 10;
// A date, time and offset such as 2026-12-18 18:18:44 +09:00 take 26 bytes. With the two spaces
// added after the padding, the gap column starts under its head in kPacksHeading, so the widths
// and that text must change together.
constexpr std::size_t kTimeWidth = 26;

// A chance as a percentage with two significant digits: 83, 6.1, 0.0061.
void appendPercent(std::string& out, double chance) {
    const double percent = chance * 100;
    // The logarithm of zero is minus infinity, which cannot be cast to int, so zero has to leave
    // here.
    if (percent <= 0) {
        out += '0';
        return;
    }
    // The floor of the logarithm is the place of the leading digit: 83 gives 1 and so no decimals,
    // 6.1 gives 0 and one decimal, 0.0061 gives -3 and four. 100 would give -1, which the clamp
    // raises to 0; the upper bound of 12 means that extremely small chances lose digits.
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(percent))), 0, 12);
    appendDecimal(out, percent, decimals);
}

void appendSpan(std::string& out, std::uint32_t first, std::uint32_t last,
                const UtcOffsetAt& offsetAt) {
    appendTime(out, first, offsetAt, TimeForm::Shown);
    out += kRangeTo;
    appendTime(out, last, offsetAt, TimeForm::Shown);
}

// "N通り", with 以上 when there were too many to follow.
void appendCandidateCount(std::string& out, text::NumberFormat format, const RunDating& dating) {
    // The format must open the bracket that kTooFewPacksEnd closes, since 以上 has to fit between
    // the number and the bracket. The end text also ends the line.
    text::appendFilled(out, format, dating.candidateCount);
    if (dating.countIsLowerBound) {
        out += kAtLeast;
    }
    out += kTooFewPacksEnd;
}

// Skips packs that no second fits. The callers dereference the result for a Dated run without a
// check, so that verdict must come with at least one pack that has a second; the same holds for
// lastSecond.
std::optional<std::uint32_t> firstSecond(const RunDating& dating) {
    for (const DatedPack& pack : dating.packs) {
        if (pack.second) {
            return pack.second;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> lastSecond(const RunDating& dating) {
    for (auto pack = dating.packs.rbegin(); pack != dating.packs.rend(); ++pack) {
        if (pack->second) {
            return pack->second;
        }
    }
    return std::nullopt;
}

void appendPacks(std::string& out, const RunDating& dating, const UtcOffsetAt& offsetAt) {
    out += kPacksHeading;
    // The second of the last pack that had one. A pack without a second leaves it alone, so after
    // packs at 100, none and 130 the third shows a gap of 30 from the first.
    std::optional<std::uint32_t> before;
    for (const DatedPack& pack : dating.packs) {
        appendRightAligned(out, pack.firstLine, kLineWidth);
        text::appendFilled(out, kPackNumber, pack.pack->menuNumber);
        if (!pack.second) {
            out += kNoSecondFits;
            if (pack.fitsWithMaxGap) {
                text::appendFilled(out, kFitsWithMaxGap, *pack.fitsWithMaxGap);
            }
            out += '\n';
            continue;
        }
        // Written apart first so that its length is known for the padding below.
        std::string time;
        appendTime(time, *pack.second, offsetAt, TimeForm::Shown);
        out += time;
        if (before) {
            // The sizes are unsigned, so a time longer than the column must not reach the
            // subtraction.
            out.append(kTimeWidth > time.size() ? kTimeWidth - time.size() : 0, ' ');
            out += "  ";
            if (pack.sameSecondAsBefore) {
                out += kSameSecond;
            } else {
                // Widened to signed 64 bits before subtracting, so that a pack dated earlier than
                // the one before gives a negative difference: 97 after 100 is -3, not a value near
                // 2^32.
                appendDuration(out, static_cast<std::int64_t>(*pack.second) - *before);
            }
        }
        if (pack.otherSeconds != 0) {
            text::appendFilled(out, kOtherSeconds, pack.otherSeconds);
        }
        out += '\n';
        before = pack.second;
    }
}

std::uint64_t packsLeftOut(const RunDating& dating) {
    return static_cast<std::uint64_t>(
        std::count_if(dating.packs.begin(), dating.packs.end(),
                      [](const DatedPack& pack) { return !pack.second; }));
}

// What the audit says of a run after its heading: its outcome, and its packs where it has them.
// The weight is explained above the first candidate of the audit, `weightExplained` once it is.
void appendRunOutcome(std::string& out, const RunDating& dating, const UtcOffsetAt& offsetAt,
                      bool& weightExplained) {
    // The text continues the run's heading, which ends in a colon without a line break. NoPacks,
    // Explained and NotChecked are finished inside the switch; Dated, OutOfOrder and NotExplained
    // write their first line there and go on to the notes and pack table below it.
    switch (dating.verdict) {
        case RunVerdict::NoPacks:
            out += kNoPacksInRun;
            return;
        case RunVerdict::Dated:
            appendSpan(out, *firstSecond(dating), *lastSecond(dating), offsetAt);
            out += '\n';
            break;
        case RunVerdict::Explained:
            appendCandidateCount(out, kTooFewPacks, dating);
            // A run can be Explained with no candidate listed. The flag then stays unset, and the
            // explanation waits for a run that has a weight to show.
            if (!weightExplained && !dating.candidates.empty()) {
                out += kWeightMeaning;
                weightExplained = true;
            }
            for (const ChainCandidate& candidate : dating.candidates) {
                out += kCandidate;
                appendSpan(out, candidate.first, candidate.last, offsetAt);
                out += kCandidateWeight;
                appendDecimal(out, candidate.weight, 1);
                out += '\n';
            }
            // The count can exceed the candidates kept: 12 found and 5 listed gives a closing line
            // for the other 7.
            if (dating.candidateCount > dating.candidates.size()) {
                text::appendFilled(out, kMoreCandidates,
                                   dating.candidateCount - dating.candidates.size());
            }
            // Repeated here because this case returns before the shared note below.
            if (dating.afterFileTime) {
                out += kAfterFileTime;
            }
            return;
        case RunVerdict::OutOfOrder:
            out += kOutOfOrder;
            break;
        case RunVerdict::NotExplained:
            out += kNotExplained;
            break;
        case RunVerdict::NotChecked:
            out += kNotChecked;
            return;
    }
    if (dating.overlapped) {
        out += kOverlapped;
    }
    if (dating.afterFileTime) {
        out += kAfterFileTime;
    }
    appendPacks(out, dating, offsetAt);
    // Strength is given only when each pack can be accounted for; a run that is not explained
    // lists the lines of its packs without a second instead. The test is the same as in
    // packsLeftOut, so the number announced matches the lines that follow.
    if (dating.verdict == RunVerdict::NotExplained) {
        text::appendFilled(out, kPacksLeftOut, packsLeftOut(dating));
        bool first = true;
        for (const DatedPack& pack : dating.packs) {
            if (!pack.second) {
                out += first ? "" : std::string(kLineSeparator);
                appendNumber(out, pack.firstLine);
                first = false;
            }
        }
        out += kLinesEnd;
    } else {
        out += kStrength;
        appendPercent(out, dating.strength);
        out += kPercentEnd;
    }
}

}  // namespace

// The label is written inside the cases because a run without packs must leave no trace. Only the
// span needs a line end added, as the other texts carry their own.
void appendRunTimes(std::string& out, const RunDating& dating, const UtcOffsetAt& offsetAt) {
    switch (dating.verdict) {
        case RunVerdict::NoPacks:
            return;
        case RunVerdict::Dated:
            out += kRunTimes;
            appendSpan(out, *firstSecond(dating), *lastSecond(dating), offsetAt);
            out += '\n';
            return;
        case RunVerdict::Explained:
            out += kRunTimes;
            appendCandidateCount(out, kRunTooFewPacks, dating);
            return;
        case RunVerdict::OutOfOrder:
            out += kRunTimes;
            out += kRunOutOfOrder;
            return;
        case RunVerdict::NotExplained:
            out += kRunTimes;
            out += kRunNoSecond;
            return;
        case RunVerdict::NotChecked:
            out += kRunTimes;
            out += kRunNotChecked;
            return;
    }
}

std::string AuditText::heading(std::string_view cover, const AuditRange& range) const {
    std::string out(cover);
    out += kAuditRange;
    // The searched range is printed with the same offset rule as the packs, so the two can be
    // compared directly.
    appendSpan(out, range.first, range.last, offsetAt_);
    out += kMaxGap;
    appendDurationToTheSecond(out, range.maxGap);
    out += kMaxGapEnd;
    return out;
}

// Call this in the order the runs are printed, with one object per audit: the explanation of the
// weight goes to whichever call first meets a candidate, and a reused object would not give it
// again.
std::string AuditText::run(const RunDating& dating, bool chosen) {
    std::string out("\n");
    text::appendFilled(out, kAuditRun, dating.run);
    text::appendFilled(out, kAuditRunStart, dating.startLine);
    appendRunOutcome(out, dating, offsetAt_, weightExplained_);
    // A run left out of the verdict is shown as it is.
    if (!chosen) {
        out += kUndecidedRun;
    }
    return out;
}

std::string AuditText::verdict(const AuditFigures& figures) const {
    std::string out("\n");
    if (figures.undecided != 0) {
        text::appendFilled(out, kUndecidedRuns, figures.undecided);
    }
    text::appendFilled(out, kRunsDated, figures.dated);
    text::appendFilled(out, kRunsWithPacks, figures.withPacks);
    // Whether the audit passes is decided in the figures, not here. A pass ends the text at once;
    // otherwise each count that is not zero adds a sentence on a line of its own, so several
    // reasons can appear together.
    if (figures.passes) {
        out += kVerdictPass;
        return out;
    }
    if (figures.packsUnexplained != 0) {
        text::appendFilled(out, kVerdictUnexplained, figures.packsUnexplained);
    }
    if (figures.outOfOrder != 0) {
        text::appendFilled(out, kVerdictOutOfOrder, figures.outOfOrder);
    }
    if (figures.notChecked != 0) {
        text::appendFilled(out, kVerdictNotChecked, figures.notChecked);
    }
    const StrayLines& stray = figures.stray;
    if (stray.count != 0) {
        text::appendFilled(out, kVerdictStrayLines, stray.count);
        for (std::size_t index = 0; index < stray.first.size(); ++index) {
            out += index == 0 ? "" : std::string(kLineSeparator);
            appendNumber(out, stray.first[index]);
        }
        // The list may hold fewer line numbers than were counted: with 8 stray lines and 5 numbers
        // kept, the five are followed by an ellipsis.
        if (stray.count > stray.first.size()) {
            out += kMoreLines;
        }
        out += kVerdictStrayLinesEnd;
    }
    out += kVerdictFailEnd;
    return out;
}

std::string recordsTableText(const std::vector<RecordAudit>& records) {
    constexpr std::string_view kGap = "  ";
    // Starting from the head's own width and taking the longest name keeps the subtraction in
    // appendName from going below zero. Widths are counted in bytes, which suits code page 932,
    // where a full-width character takes two bytes and two columns.
    std::size_t nameWidth = kRecordsTableRecord.size();
    for (const RecordAudit& record : records) {
        nameWidth = std::max(nameWidth, record.shownName.size());
    }
    const auto appendName = [&](std::string& out, std::string_view name) {
        out += name;
        out.append(nameWidth - name.size(), ' ');
    };
    // A number wider than its head still stands apart from the one before.
    const auto appendCell = [&](std::string& out, std::uint64_t number, std::string_view head) {
        out += kGap;
        appendRightAligned(out, number, head.size());
    };
    std::string out(kRecordsTableHeading);
    appendName(out, kRecordsTableRecord);
    for (const std::string_view head :
         {kRecordsTableRuns, kRecordsTablePacks, kRecordsTablePacksDated, kRecordsTableVerdict}) {
        out.append(kGap).append(head);
    }
    out += '\n';
    for (const RecordAudit& record : records) {
        appendName(out, record.shownName);
        if (record.audited) {
            appendCell(out, record.runsChosen, kRecordsTableRuns);
            appendCell(out, record.packs, kRecordsTablePacks);
            appendCell(out, record.packsDated, kRecordsTablePacksDated);
        } else {
            // Blanks exactly the three number cells with their gaps, 6 + 8 + 6 + 20 = 40 bytes, so
            // that the verdict still falls under its head.
            out.append(3 * kGap.size() + kRecordsTableRuns.size() + kRecordsTablePacks.size() +
                           kRecordsTablePacksDated.size(),
                       ' ');
        }
        // Being audited is tested first, because passes is false by default and an unread record
        // would otherwise be shown as failing.
        out.append(kGap).append(!record.audited ? kRecordNotAudited
                                : record.passes ? kRecordPasses
                                                : kRecordFails);
        out += '\n';
    }
    return out;
}

std::string auditCsvHeading(bool namesRecord) {
    // Marked as UTF-8 for a spreadsheet, as the tally's CSV is.
    return csvHeading(kAuditCsvHeader, namesRecord);
}

std::string auditCsvRows(const RunDating& dating, const UtcOffsetAt& offsetAt,
                         std::string_view rowStart) {
    std::string out;
    for (const DatedPack& pack : dating.packs) {
        // No comma is added after rowStart, so a start that is not empty must bring its own.
        out += rowStart;
        appendNumber(out, dating.run);
        out += ',';
        appendNumber(out, pack.firstLine);
        out += ',';
        appendNumber(out, static_cast<std::uint64_t>(pack.pack->menuNumber));
        out += ',';
        if (pack.second) {
            appendTime(out, *pack.second, offsetAt, TimeForm::Iso);
        }
        out += ',';
        // The order of the tests matters. A verdict that leaves the whole run open comes before
        // anything about the pack; a missing second then comes before OutOfOrder, so such a pack
        // in an out-of-order run is reported as fitting no time. In a run that is NotExplained,
        // the packs that do have a second are still reported as explained.
        if (dating.verdict == RunVerdict::Explained) {
            out += text::asBytes(kCsvUndetermined);
        } else if (dating.verdict == RunVerdict::NotChecked) {
            out += text::asBytes(kCsvNotChecked);
        } else if (!pack.second) {
            out += text::asBytes(kCsvNoSecond);
        } else if (dating.verdict == RunVerdict::OutOfOrder) {
            out += text::asBytes(kCsvOutOfOrder);
        } else if (pack.otherSeconds != 0) {
            out += text::asBytes(kCsvUnsure);
        } else {
            out += text::asBytes(kCsvExplained);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace karunemo::tally
