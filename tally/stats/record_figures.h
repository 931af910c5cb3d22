// What the report says of the record itself before its packs: the runs and lines counted, the
// selected run, and the lines the program does not write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace karunemo::tally {

struct UnknownLine {
    std::uint64_t number;
    std::string text;  // as the record holds it, at most LineSplitter::kKeptBytes bytes
    bool cut;          // the line was longer than `text`
};

struct RecordFigures {
    // The run counted, for one run; then the line of its start marker.
    std::optional<std::uint64_t> selectedRun;
    std::uint64_t selectedRunStartLine = 0;
    std::uint64_t runsStarted = 0;
    std::uint64_t runsEnded = 0;
    std::uint64_t resultLines = 0;
    std::uint64_t utf8Lines = 0;
    std::uint64_t utf16Lines = 0;
    // Lines before the first start marker, which no run has; 0 when one run is counted.
    std::uint64_t linesBeforeFirstRun = 0;
    std::uint64_t unknownLineCount = 0;
    // The first of them, as many as the tally keeps.
    std::vector<UnknownLine> unknownLines;
};

}  // namespace karunemo::tally
