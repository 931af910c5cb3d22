// The lines of the fairness test under --counts: one under each slot's draws, and the last line
// of the report; and a slot's verdict as the SVG writes it beside the slot.
#pragma once

#include <optional>
#include <string>

#include "tally/stats/fairness_figures.h"

namespace karunemo::tally {

// A p-value smaller than this is shown as below it: the tail has run out of digits there.
inline constexpr double kSmallestShownPValue = 1e-300;

// Three decimals down to 0.01, then two significant digits, so that a small p-value keeps its
// size (0.781, 0.042, 9.5e-04), or more where fewer would round it across kBiasedBelow, so that
// the value never seems to contradict its verdict (9.96e-04, not 1.0e-03, for one that is biased).
void appendPValue(std::string& out, double pValue);

// The slot's verdict with its figures, in code page 932, without indent or line end.
void appendFairnessVerdict(std::string& out, const FairnessFigures& fairness);

// The slot's line under its draws, in code page 932.
void appendSlotFairness(std::string& out, const FairnessFigures& fairness);

// The last line: the slot with the smallest p-value among those with draws enough to judge, or
// that none has.
void appendSmallestPValue(std::string& out, const std::optional<SmallestPValue>& smallest);

}  // namespace karunemo::tally
