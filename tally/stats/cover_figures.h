// What an output covers, as every output opens with it: the record, the runs chosen, their times
// where the output dates the record, and the packs opened. Figures only.
#pragma once

#include <cstdint>
#include <optional>

namespace karunemo::tally {

enum class CoveredRuns {
    Whole,   // every run of the record
    One,     // the run --run names
    ByTime,  // the runs --since and --until choose
};

struct CoverFigures {
    CoveredRuns runs = CoveredRuns::Whole;
    // The record's runs, for the whole record; the run's number, for one run.
    std::uint64_t runsInRecord = 0;
    std::uint64_t run = 0;
    // The runs chosen, and the packs they hold.
    std::uint64_t runsChosen = 0;
    std::uint64_t packsOpened = 0;
    // Where the output dates the record: the first and last second of the chosen runs that are
    // dated, and the runs with packs but no time of their own (chosen, or for a choice by time
    // those it could not place inside or outside).
    bool dated = false;
    std::optional<std::uint32_t> first;
    std::optional<std::uint32_t> last;
    std::uint64_t withoutTime = 0;
    // Where dated: whether the chosen runs pass the audit, as --audit with the same selection
    // judges them.
    std::optional<bool> passes;
    // Where dated: two packs one after the other in a chosen run were opened 1 or 2 seconds
    // apart, whose draws are not independent.
    bool backToBack = false;
};

}  // namespace karunemo::tally
