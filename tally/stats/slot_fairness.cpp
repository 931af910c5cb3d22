#include "tally/stats/slot_fairness.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "packs/draw_odds.h"
#include "tally/report/number_format.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/chi_square.h"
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

SlotFairness slotFairness(const RecordTally& tally, std::size_t pack, std::size_t slot) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    const std::span<const Card> cards = vocabulary.slotCards(pack, slot);
    const std::size_t first = vocabulary.firstCardOfSlot(pack, slot);
    const std::uint64_t draws = tally.drawsOfSlot(pack, slot);
    SlotFairness fairness;
    fairness.degrees = static_cast<int>(cards.size()) - 1;
    const int fewestChances = std::ranges::min_element(cards, {}, &Card::chances)->chances;
    // Every expected count reaches the least when the card of fewest chances does.
    constexpr auto kLeast =
        static_cast<std::uint64_t>(kSmallestExpectedCount) * packs::kDrawValueCount;
    const auto chances = static_cast<std::uint64_t>(fewestChances);
    const std::uint64_t drawsNeeded = (kLeast + chances - 1) / chances;
    if (draws < drawsNeeded || fairness.degrees < 1) {
        fairness.morePacksNeeded = drawsNeeded > draws ? drawsNeeded - draws : 0;
        return fairness;
    }
    double chiSquare = 0;
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const double expected =
            static_cast<double>(draws) * cards[index].chances / packs::kDrawValueCount;
        const double difference = static_cast<double>(tally.copiesOfCard(first + index)) - expected;
        chiSquare += difference * difference / expected;
    }
    fairness.chiSquare = chiSquare;
    fairness.pValue = chiSquareSurvival(chiSquare, fairness.degrees);
    return fairness;
}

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
    out += fairness.pValue < kBiasedBelow ? kBiased : kNotBiased;
}

void appendSmallestPValue(std::string& out, const RecordTally& tally) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    std::optional<SlotFairness> smallest;
    std::size_t smallestPack = 0;
    std::size_t smallestSlot = 0;
    for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            const SlotFairness fairness = slotFairness(tally, pack, slot);
            if (fairness.chiSquare && (!smallest || fairness.pValue < smallest->pValue)) {
                smallest = fairness;
                smallestPack = pack;
                smallestSlot = slot;
            }
        }
    }
    if (!smallest) {
        out += kNoSlotJudged;
        return;
    }
    out += kSmallestP;
    text::appendFilled(out, kSmallestPSlot,
                       static_cast<std::uint64_t>(vocabulary.packs()[smallestPack]->menuNumber));
    out += kSlotNames[smallestSlot];
    out += kSmallestPValue;
    appendPValue(out, smallest->pValue);
    out += kSmallestPEnd;
}

}  // namespace karunemo::tally
