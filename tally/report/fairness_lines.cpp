/*
 * Writes the fairness test's results as text appended to the caller's string. A slot's verdict is
 * either a note of how many more packs are needed or the chi-square value, degrees of freedom,
 * p-value and conclusion; the slot line wraps it in an indent and a line end. The report's last
 * line names the slot with the smallest p-value. Both paths format p-values through the same
 * function, so a value reads the same in either place.
 */
#include "tally/report/fairness_lines.h"

#include <array>
#include <charconv>

#include "tally/report/number_format.h"
#include "tally/report/tally_texts.h"
#include "text/number_text.h"

namespace karunemo::tally {

void appendPValue(std::string& out, double pValue) {
    if (pValue < kSmallestShownPValue) {
        out += kPValueBelowSmallest;
        return;
    }
    if (pValue >= 0.01) {
        appendDecimal(out, pValue, 3);
        return;
    }
    // Seventeen significant digits tell any two doubles apart, so the loop ends by then.
    std::array<char, 32> digits{};
    // Each pass reads its own text back and accepts it once the shown value falls on the same side
    // of kBiasedBelow as pValue; starting at one decimal gives the two significant digits that
    // usually suffice.
    for (int decimals = 1;; ++decimals) {
        const std::to_chars_result result =
            std::to_chars(digits.data(), digits.data() + digits.size(), pValue,
                          std::chars_format::scientific, decimals);
        double shown = 0;
        std::from_chars(digits.data(), result.ptr, shown);
        if ((shown < kBiasedBelow) == (pValue < kBiasedBelow)) {
            out.append(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
            return;
        }
    }
}

void appendFairnessVerdict(std::string& out, const FairnessFigures& fairness) {
    // Too few draws give no figures to print, just the packs still needed.
    if (fairness.verdict == FairnessVerdict::TooFewDraws) {
        text::appendFilled(out, kTooFewDraws, fairness.morePacksNeeded);
        return;
    }
    out += kChiSquare;
    appendDecimal(out, fairness.chiSquare, 2);
    text::appendFilled(out, kDegrees, static_cast<std::uint64_t>(fairness.degrees));
    out += kPValue;
    appendPValue(out, fairness.pValue);
    out += fairness.verdict == FairnessVerdict::Biased ? kBiased : kNotBiased;
}

void appendSlotFairness(std::string& out, const FairnessFigures& fairness) {
    out.append(kFairnessIndent, ' ');
    appendFairnessVerdict(out, fairness);
    out += '\n';
}

void appendSmallestPValue(std::string& out, const std::optional<SmallestPValue>& smallest) {
    if (!smallest) {
        out += kNoSlotJudged;
        return;
    }
    out += kSmallestP;
    text::appendFilled(out, kSmallestPSlot, static_cast<std::uint64_t>(smallest->menuNumber));
    out += kSlotNames[smallest->slot];
    out += kSmallestPValue;
    appendPValue(out, smallest->pValue);
    out += kSmallestPEnd;
}

}  // namespace karunemo::tally
