// The lines of the fairness test under --counts: one under each slot's draws, and the last line
// of the report.
#pragma once

#include <string>

#include "tally/record/record_vocabulary.h"
#include "tally/stats/slot_fairness.h"

namespace karunemo::tally {

// The slot's line under its draws, in code page 932.
void appendSlotFairness(std::string& out, const SlotFairness& fairness);

// The last line: the slot with the smallest p-value among those with draws enough to judge.
void appendSmallestPValue(std::string& out, const EverySlotFairness& fairness,
                          const RecordVocabulary& vocabulary);

}  // namespace karunemo::tally
