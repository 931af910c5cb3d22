#include "tally/report/dating_report.h"

#include <algorithm>
#include <cmath>

#include "tally/report/dating_texts.h"
#include "tally/report/number_format.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

constexpr std::size_t kLineWidth = 10;
constexpr std::size_t kTimeWidth = 26;

void appendUtf8Literal(std::string& out, std::u8string_view text) {
    out.append(text.begin(), text.end());
}

// A chance as a percentage with two significant digits: 83, 6.1, 0.0061.
void appendPercent(std::string& out, double chance) {
    const double percent = chance * 100;
    if (percent <= 0) {
        out += '0';
        return;
    }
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
    text::appendFilled(out, format, dating.candidateCount);
    if (dating.countIsLowerBound) {
        out += kAtLeast;
    }
    out += kTooFewPacksEnd;
}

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
    std::optional<std::uint32_t> before;
    for (const DatedPack& pack : dating.packs) {
        appendRightAligned(out, pack.firstLine, kLineWidth);
        text::appendFilled(out, kPackNumber, pack.pack->menuNumber);
        if (!pack.second) {
            out += kNoSecondFits;
            out += '\n';
            continue;
        }
        std::string time;
        appendTime(time, *pack.second, offsetAt, TimeForm::Shown);
        out += time;
        if (before) {
            out.append(kTimeWidth > time.size() ? kTimeWidth - time.size() : 0, ' ');
            out += "  ";
            if (pack.sameSecondAsBefore) {
                out += kSameSecond;
            } else {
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

}  // namespace

bool auditPasses(const std::vector<RunDating>& datings) {
    return std::none_of(datings.begin(), datings.end(), [](const RunDating& dating) {
        return dating.verdict == RunVerdict::Broken || dating.verdict == RunVerdict::OutOfOrder;
    });
}

void appendRunTimes(std::string& out, const RunDating& dating, const UtcOffsetAt& offsetAt) {
    switch (dating.verdict) {
        case RunVerdict::NoPacks:
            return;
        case RunVerdict::Dated:
            out += kRunTimes;
            appendSpan(out, *firstSecond(dating), *lastSecond(dating), offsetAt);
            out += '\n';
            return;
        case RunVerdict::Undetermined:
            out += kRunTimes;
            appendCandidateCount(out, kRunTooFewPacks, dating);
            return;
        case RunVerdict::OutOfOrder:
            out += kRunTimes;
            out += kRunOutOfOrder;
            return;
        case RunVerdict::Broken:
            out += kRunTimes;
            out += kRunNoSecond;
            return;
    }
}

std::string auditText(const std::vector<RunDating>& datings, std::string_view shownName,
                      const DatingRange& range, const UtcOffsetAt& offsetAt) {
    std::string out(text::cp932<u8"記録：">);
    out += shownName;
    out += '\n';
    out += kAuditRange;
    appendSpan(out, range.first, range.last, offsetAt);
    out += kMaxGap;
    appendDuration(out, range.maxGap);
    out += kMaxGapEnd;

    std::uint64_t unexplained = 0;
    std::uint64_t outOfOrder = 0;
    std::uint64_t dated = 0;
    std::uint64_t withPacks = 0;
    for (const RunDating& dating : datings) {
        out += '\n';
        text::appendFilled(out, kAuditRun, dating.run);
        text::appendFilled(out, kAuditRunStart, dating.startLine);
        withPacks += dating.verdict != RunVerdict::NoPacks ? 1 : 0;
        switch (dating.verdict) {
            case RunVerdict::NoPacks:
                out += kNoPacksInRun;
                continue;
            case RunVerdict::Dated:
                ++dated;
                appendSpan(out, *firstSecond(dating), *lastSecond(dating), offsetAt);
                out += '\n';
                break;
            case RunVerdict::Undetermined:
                appendCandidateCount(out, kTooFewPacks, dating);
                for (const ChainCandidate& candidate : dating.candidates) {
                    out += kCandidate;
                    appendSpan(out, candidate.first, candidate.last, offsetAt);
                    out += kCandidateWeight;
                    appendDecimal(out, candidate.weight, 1);
                    out += '\n';
                }
                if (dating.candidateCount > dating.candidates.size()) {
                    text::appendFilled(out, kMoreCandidates,
                                       dating.candidateCount - dating.candidates.size());
                }
                continue;
            case RunVerdict::OutOfOrder:
                ++outOfOrder;
                out += kOutOfOrder;
                break;
            case RunVerdict::Broken:
                out += kBroken;
                break;
        }
        if (dating.overlapped) {
            out += kOverlapped;
        }
        appendPacks(out, dating, offsetAt);
        unexplained += static_cast<std::uint64_t>(
            std::count_if(dating.packs.begin(), dating.packs.end(),
                          [](const DatedPack& pack) { return !pack.second; }));
        if (dating.verdict != RunVerdict::Broken) {
            out += kStrength;
            appendPercent(out, dating.strength);
            out += kPercentEnd;
        }
    }

    out += '\n';
    text::appendFilled(out, kRunsDated, dated);
    text::appendFilled(out, kRunsWithPacks, withPacks);
    if (auditPasses(datings)) {
        out += kVerdictPass;
        return out;
    }
    if (unexplained != 0) {
        text::appendFilled(out, kVerdictUnexplained, unexplained);
    }
    if (outOfOrder != 0) {
        text::appendFilled(out, kVerdictOutOfOrder, outOfOrder);
    }
    out += kVerdictFailEnd;
    return out;
}

std::string auditCsv(const std::vector<RunDating>& datings, const UtcOffsetAt& offsetAt) {
    std::string out;
    appendUtf8Literal(out, u8"\uFEFF");
    appendUtf8Literal(out, kAuditCsvHeader);
    for (const RunDating& dating : datings) {
        for (const DatedPack& pack : dating.packs) {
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
            if (dating.verdict == RunVerdict::Undetermined) {
                appendUtf8Literal(out, kCsvUndetermined);
            } else if (!pack.second) {
                appendUtf8Literal(out, kCsvNoSecond);
            } else if (dating.verdict == RunVerdict::OutOfOrder) {
                appendUtf8Literal(out, kCsvOutOfOrder);
            } else if (pack.otherSeconds != 0) {
                appendUtf8Literal(out, kCsvUnsure);
            } else {
                appendUtf8Literal(out, kCsvExplained);
            }
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace karunemo::tally
