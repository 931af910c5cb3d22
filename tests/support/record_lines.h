// The record and the console as lines, for tests that check that a run left only whole lines in
// the record and only lines that it also showed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "results_log/results_log.h"
#include "support/menu_screen.h"
#include "support/result_lines.h"

namespace karunemo::testing {

// The lines of the record without their CR LF. Adds a failure when the record ends inside a line
// or holds a CR or an LF that is not part of a CR LF.
inline std::vector<std::string> recordLines(std::string_view record) {
    std::vector<std::string> lines;
    while (!record.empty()) {
        const std::size_t end = record.find("\r\n");
        if (end == std::string_view::npos) {
            ADD_FAILURE() << "the record ends inside a line: " << record;
            break;
        }
        const std::string_view line = record.substr(0, end);
        if (line.find_first_of("\r\n") != std::string_view::npos) {
            ADD_FAILURE() << "a line of the record holds a stray CR or LF: " << line;
        }
        lines.emplace_back(line);
        record.remove_prefix(end + 2);
    }
    return lines;
}

// The lines of `text`, program text with LF line ends; what follows the last LF is left out.
inline std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The result lines among the lines of `shown` (console output), in order.
inline std::vector<std::string> resultLinesShown(std::string_view shown) {
    std::vector<std::string> lines;
    for (std::string& line : textLines(shown)) {
        if (isResultLineOfAnyPack(line + '\n')) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// The record lines that a run with these shown result lines leaves: the start marker, the results,
// and the end marker when the run ended by itself after a pack.
inline std::vector<std::string> expectedRecordLines(const std::vector<std::string>& results,
                                                    bool endedByItself) {
    std::vector<std::string> lines = textLines(results_log::kStartMarker);
    lines.insert(lines.end(), results.begin(), results.end());
    if (endedByItself && !results.empty()) {
        for (std::string& line : textLines(results_log::kEndMarker)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace karunemo::testing
