#include "tally/stats/record_runs.h"

#include <charconv>
#include <limits>

#include "text/utf8_bytes.h"

namespace karunemo::tally {

std::optional<RunChoice> parseRunChoice(std::u8string_view text) {
    if (text == u8"last") {
        return RunChoice{1, true};
    }
    const bool fromLatest = text.starts_with(u8'-');
    if (fromLatest) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < u8'0' || text.front() > u8'9') {
        return std::nullopt;
    }
    const char* first = text::asBytes(text).data();
    const char* last = first + text.size();
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (end != last) {
        return std::nullopt;
    }
    // A number too large to hold is still a run number, one that no record reaches: the player
    // hears how many runs there are rather than that it is not a number.
    if (error == std::errc::result_out_of_range) {
        number = std::numeric_limits<std::uint64_t>::max();
    }
    return RunChoice{number, fromLatest};
}

std::optional<std::uint64_t> resolveRunChoice(RunChoice choice, std::uint64_t runs) {
    if (choice.number == 0 || choice.number > runs) {
        return std::nullopt;
    }
    return choice.fromLatest ? runs + 1 - choice.number : choice.number;
}

}  // namespace karunemo::tally
