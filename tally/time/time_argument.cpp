#include "tally/time/time_argument.h"

#include "tally/time/calendar.h"

namespace karunemo::tally {
namespace {

// Reads exactly `width` decimal digits from the front of `text`.
std::optional<int> takeDigits(std::u8string_view& text, std::size_t width) {
    if (text.size() < width) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t index = 0; index < width; ++index) {
        if (text[index] < u8'0' || text[index] > u8'9') {
            return std::nullopt;
        }
        value = value * 10 + (text[index] - u8'0');
    }
    text.remove_prefix(width);
    return value;
}

bool take(std::u8string_view& text, char8_t character) {
    if (text.empty() || text.front() != character) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<std::int64_t> parseTimeArgument(std::u8string_view text, TimeEnd end,
                                              const UtcOffsetAt& localOffsetAt) {
    CivilTime time;
    const auto year = takeDigits(text, 4);
    const bool dateDashes = year && take(text, u8'-');
    const auto month = dateDashes ? takeDigits(text, 2) : std::nullopt;
    const auto day = month && take(text, u8'-') ? takeDigits(text, 2) : std::nullopt;
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    time.year = *year;
    time.month = *month;
    time.day = *day;
    // How many seconds the text leaves open after the one it names.
    std::int64_t openSeconds = kSecondsPerDay - 1;
    if (take(text, u8'T')) {
        const auto hour = takeDigits(text, 2);
        const auto minute = hour && take(text, u8':') ? takeDigits(text, 2) : std::nullopt;
        if (!minute || *hour > 23 || *minute > 59) {
            return std::nullopt;
        }
        time.hour = *hour;
        time.minute = *minute;
        openSeconds = 59;
        if (take(text, u8':')) {
            const auto second = takeDigits(text, 2);
            if (!second || *second > 59) {
                return std::nullopt;
            }
            time.second = *second;
            openSeconds = 0;
        }
    }
    std::int64_t seconds = secondsFromCivil(time) + (end == TimeEnd::Last ? openSeconds : 0);
    if (take(text, u8'Z')) {
        return text.empty() ? std::optional(seconds) : std::nullopt;
    }
    if (!text.empty() && (text.front() == u8'+' || text.front() == u8'-')) {
        const int sign = text.front() == u8'-' ? -1 : 1;
        text.remove_prefix(1);
        const auto hours = takeDigits(text, 2);
        const auto minutes = hours && take(text, u8':') ? takeDigits(text, 2) : std::nullopt;
        if (!minutes || !text.empty() || *hours > 23 || *minutes > 59) {
            return std::nullopt;
        }
        return seconds - sign * (*hours * 3600 + *minutes * 60);
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    // The offset is the zone's at that moment, which the first guess may put on the wrong side
    // of a change to or from daylight saving time: a second look settles it.
    const std::int64_t guess = seconds - localOffsetAt(seconds);
    return seconds - localOffsetAt(guess);
}

}  // namespace karunemo::tally
