// The runs of a record: what one start of karunemo wrote, from a start marker up to the next, and
// which run `--run` names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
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

// Which run `--run` names: a number from 1, or counted back from the latest (`last` is -1).
struct RunChoice {
    std::uint64_t number;
    bool fromLatest;
};

// `--run`'s value: N (from 1), `last`, or -1, -2, ...; nothing for anything else. 0 and -0 are
// kept, to be told that no such run exists.
std::optional<RunChoice> parseRunChoice(std::u8string_view text);

// The run number that `choice` names in a record of `runs` runs, or nothing when there is none.
std::optional<std::uint64_t> resolveRunChoice(RunChoice choice, std::uint64_t runs);

}  // namespace karunemo::tally
