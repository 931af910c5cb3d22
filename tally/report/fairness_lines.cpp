#include "tally/report/fairness_lines.h"

#include <array>
#include <charconv>
#include <optional>

#include "tally/report/number_format.h"
#include "tally/report/tally_texts.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

// Three decimals down to 0.01, then two significant digits, so that a small p-value keeps its
// size: 0.781, 0.042, 9.5e-04.
void appendPValue(std::string& out, double pValue) {
    if (pValue >= 0.01) {
        appendDecimal(out, pValue, 3);
        return;
    }
    std::array<char, 32> digits{};
    const std::to_chars_result result = std::to_chars(digits.data(), digits.data() + digits.size(),
                                                      pValue, std::chars_format::scientific, 1);
    out.append(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
}

}  // namespace

void appendSlotFairness(std::string& out, const SlotFairness& fairness) {
    if (!fairness.chiSquare) {
        text::appendFilled(out, kTooFewDraws, fairness.morePacksNeeded);
        return;
    }
    out += kChiSquare;
    appendDecimal(out, *fairness.chiSquare, 2);
    text::appendFilled(out, kDegrees, static_cast<std::uint64_t>(fairness.degrees));
    out += kPValue;
    appendPValue(out, fairness.pValue);
    out += isBiased(fairness) ? kBiased : kNotBiased;
}

void appendSmallestPValue(std::string& out, const EverySlotFairness& fairness,
                          const RecordVocabulary& vocabulary) {
    const std::optional<JudgedSlot> smallest = slotOfSmallestPValue(fairness);
    if (!smallest) {
        out += kNoSlotJudged;
        return;
    }
    out += kSmallestP;
    text::appendFilled(out, kSmallestPSlot,
                       static_cast<std::uint64_t>(vocabulary.packs()[smallest->pack]->menuNumber));
    out += kSlotNames[smallest->slot];
    out += kSmallestPValue;
    appendPValue(out, smallest->fairness->pValue);
    out += kSmallestPEnd;
}

}  // namespace karunemo::tally
