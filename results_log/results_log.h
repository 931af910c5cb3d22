// The results log: the append-only record of every run and every card drawn, and the texts that
// mark where a run starts and where the player ended it.
//
// What a reader of the record (karunemo-tally) relies on:
// - Only the two markers and the result lines are appended, each whole, every LF as CR LF.
// - Every run starts with kStartMarker, and ends with kEndMarker only when the player ended it
//   after opening a pack; a run whose window was closed has no end marker.
// - Each pack opened adds exactly packs::kSlotsPerPack (five) result lines, one for each slot in
//   slot order, and nothing marks where one pack ends and the next begins: a reader finds a
//   pack's slots by counting result lines from the start marker, as long as one window wrote
//   them (see the markers below).
// - A marker is one line between two line ends: in the file it stands on a line of its own,
//   after an empty line.
#pragma once

#include <string_view>

#include "text/cp932_literal.h"

namespace karunemo::results_log {

inline constexpr text::Utf8Literal kResultsFileNameLiteral{u8"シールド開封結果.txt"};

// The file's name as the program shows it, in code page 932, and as it lies on disk.
inline constexpr std::string_view kResultsFileName = text::cp932<kResultsFileNameLiteral>;
inline constexpr std::u8string_view kResultsFileNameOnDisk = kResultsFileNameLiteral.view();

// Whether `marker` begins with a line end and ends with one, with one line that is not empty
// between them.
constexpr bool isFramedByLineEnds(std::string_view marker) {
    return marker.size() > 2 && marker.front() == '\n' && marker.back() == '\n' &&
           marker.substr(1, marker.size() - 2).find_first_of("\r\n") == std::string_view::npos;
}

// Each window of karunemo writes one start marker, then its packs, then at most one end marker.
// Two windows open at once append to the same record, each line whole, and their lines can
// interleave, pack by pack or line by line: a pack's five lines are then no longer in a row, and
// the end marker of the window that started first may follow the other window's start marker and
// lines.
inline constexpr std::string_view kStartMarker = text::cp932<u8"\n開封開始\n">;
static_assert(isFramedByLineEnds(kStartMarker));
inline constexpr std::string_view kEndMarker = text::cp932<u8"\n開封ここまで\n">;
static_assert(isFramedByLineEnds(kEndMarker));
static_assert(kStartMarker != kEndMarker);

class ResultsLog {
  public:
    virtual ~ResultsLog() = default;

    // Appends `text`, code page 932 bytes that may hold line feeds, to the end of the record.
    // The caller does not look at the outcome: a record that cannot be written does not stop a run.
    virtual void appendText(std::string_view text) = 0;
};

}  // namespace karunemo::results_log
