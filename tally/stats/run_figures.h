// What a run of the record holds, as the list of --runs is handed it. Figures only.
#pragma once

#include <cstdint>
#include <vector>

namespace karunemo::tally {

struct RunSummary {
    std::uint64_t number = 0;     // from 1, oldest first
    std::uint64_t startLine = 0;  // the line of its start marker
    // By place in the catalogue: the packs opened, each counted at its first result line.
    std::vector<std::uint64_t> packsOpened;
    std::uint64_t resultLines = 0;
    bool ended = false;  // it holds the end marker
};

// Every run of a record as --runs lists it: the summary of each run with result lines, and of
// every run, by number from 1, whether it ended.
struct RunFacts {
    std::vector<RunSummary> withLines;
    std::vector<bool> ended;
};

}  // namespace karunemo::tally
