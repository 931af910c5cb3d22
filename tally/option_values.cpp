/*
 * Turns the text typed after an option into a field of TallyOptions, or into the message that says
 * why it cannot be used. The parsers that take options share one signature and one answer, an
 * empty string for success. --since and --until both go through parseTime and differ in the
 * TimeEnd they pass and the field they fill. --run goes through parseRunChoice, which only reports
 * that a value is no run and leaves the wording to parseRun.
 */
#include "tally/option_values.h"

#include <charconv>
#include <limits>

#include "tally/report/dating_texts.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"
#include "text/utf8_bytes.h"

namespace karunemo::tally {

std::string mistake(std::string_view what, std::u8string_view argument) {
    std::string message(what);
    appendShownArgument(message, argument);
    return message;
}

namespace {

std::string parseTime(std::u8string_view value, TimeEnd end, std::optional<std::int64_t>& into,
                      const TimeReading& reading) {
    const std::optional<std::int64_t> seconds = parseTimeArgument(value, end, reading);
    if (!seconds) {
        return mistake(kBadTime, value);
    }
    if (*seconds < 0 || *seconds > kLastSeed) {
        return mistake(kTimeOutOfSeeds, value);
    }
    // Set only after both checks, so a refused time leaves the option as it was.
    into = *seconds;
    return {};
}

}  // namespace

std::optional<RunChoice> parseRunChoice(std::u8string_view text) {
    if (text == u8"last") {
        return RunChoice{1, true};
    }
    const bool fromLatest = text.starts_with(u8'-');
    if (fromLatest) {
        text.remove_prefix(1);
    }
    // A lone - leaves nothing here, and from_chars on nothing stops at `last` without a range
    // error, so it would pass below as run 0.
    if (text.empty() || text.front() < u8'0' || text.front() > u8'9') {
        return std::nullopt;
    }
    const char* first = text::asBytes(text).data();
    const char* last = first + text.size();
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // from_chars passes over all the digits even when the number overflows, so stopping short of
    // `last` means a character that is no digit, as in 12x.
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

std::string parseRun(std::u8string_view value, TallyOptions& options, const TimeReading&) {
    options.run = parseRunChoice(value);
    options.runValue = value;
    return options.run ? std::string() : mistake(kBadRun, value);
}

std::string parsePictureFile(std::u8string_view value, TallyOptions& options, const TimeReading&) {
    if (value.empty()) {
        return std::string(kSvgNeedsFile);
    }
    options.pictureFile = value;
    return {};
}

std::string parseDeckFile(std::u8string_view value, TallyOptions& options, const TimeReading&) {
    if (value.empty()) {
        return std::string(kDeckNeedsFile);
    }
    options.deckFile = value;
    return {};
}

std::string parseSince(std::u8string_view value, TallyOptions& options,
                       const TimeReading& reading) {
    return parseTime(value, TimeEnd::First, options.since, reading);
}

std::string parseUntil(std::u8string_view value, TallyOptions& options,
                       const TimeReading& reading) {
    return parseTime(value, TimeEnd::Last, options.until, reading);
}

// A whole number of seconds from 1 to 2^32 - 1, in plain decimal.
std::string parseMaxGap(std::u8string_view value, TallyOptions& options, const TimeReading&) {
    std::uint64_t seconds = 0;
    // Ten digits are enough for 4294967295 and cannot overflow 64 bits. The sum may wrap on a
    // longer or malformed value, but `digits` is false by then and the value is refused.
    bool digits = !value.empty() && value.size() <= 10;
    for (const char8_t digit : value) {
        digits = digits && digit >= u8'0' && digit <= u8'9';
        seconds = seconds * 10 + static_cast<std::uint64_t>(digit - u8'0');
    }
    if (!digits || seconds == 0 || seconds > static_cast<std::uint64_t>(kLastSeed)) {
        return mistake(kBadMaxGap, value);
    }
    options.maxGap = static_cast<std::uint32_t>(seconds);
    return {};
}

}  // namespace karunemo::tally
