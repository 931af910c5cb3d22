// A slot's fairness as --counts and the SVG show it: Pearson's chi-square of its copies against
// the copies its chances predict, and the verdict on it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace karunemo::tally {

// Below this p-value a slot's draws are called biased.
inline constexpr double kBiasedBelow = 0.001;

enum class FairnessVerdict {
    TooFewDraws,  // a card's expected copies are too few for chi-square to judge
    NotBiased,
    Biased,
};

struct FairnessFigures {
    FairnessVerdict verdict = FairnessVerdict::TooFewDraws;
    // For a judged slot.
    double chiSquare = 0;
    int degrees = 0;
    double pValue = 1;
    // When there are too few draws: how many more packs make every expected count large enough.
    std::uint64_t morePacksNeeded = 0;
};

// The slot with the smallest p-value among those with draws enough to judge.
struct SmallestPValue {
    int menuNumber = 0;
    std::size_t slot = 0;  // from 0
    double pValue = 1;
};

}  // namespace karunemo::tally
