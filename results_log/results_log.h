// The results log: the append-only record of every run and every card drawn, and the texts that
// mark where a run starts and where the player ended it.
#pragma once

#include <string_view>

#include "text/cp932_literal.h"

namespace karunemo::results_log {

inline constexpr text::Utf8Literal kResultsFileNameLiteral{u8"シールド開封結果.txt"};

// The file's name as the program shows it, in code page 932, and as it lies on disk.
inline constexpr std::string_view kResultsFileName = text::cp932<kResultsFileNameLiteral>;
inline constexpr std::u8string_view kResultsFileNameOnDisk = kResultsFileNameLiteral.view();

inline constexpr std::string_view kStartMarker = text::cp932<u8"\n開封開始\n">;
inline constexpr std::string_view kEndMarker = text::cp932<u8"\n開封ここまで\n">;

class ResultsLog {
  public:
    virtual ~ResultsLog() = default;

    // Appends `text`, code page 932 bytes that may hold line feeds, to the end of the record.
    // The caller does not look at the outcome: a record that cannot be written does not stop a run.
    virtual void appendText(std::string_view text) = 0;
};

}  // namespace karunemo::results_log
