// What the audit of --audit names: the seconds it searched, and its verdict over the runs chosen
// with the counts behind it. Figures only.
#pragma once

#include <cstdint>

#include "tally/stats/dating_figures.h"

namespace karunemo::tally {

// The seconds searched first, both included, and the longest gap within a run.
struct AuditRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t maxGap = 0;
};

struct AuditFigures {
    // The runs listed that the selection can neither choose nor leave out: not judged.
    std::uint64_t undecided = 0;
    // Of the runs chosen: those with packs, and those dated.
    std::uint64_t withPacks = 0;
    std::uint64_t dated = 0;
    // The packs of the runs dated.
    std::uint64_t packsDated = 0;
    // What fails the audit: packs that no second explains, runs out of the record's order, runs
    // not checked, and the lines karunemo never writes.
    std::uint64_t packsUnexplained = 0;
    std::uint64_t outOfOrder = 0;
    std::uint64_t notChecked = 0;
    StrayLines stray;
    // None of these stands: what --audit's exit status says.
    bool passes = true;
};

}  // namespace karunemo::tally
