#include "tally/time/time_argument.h"

#include "tally/time/calendar.h"

namespace karunemo::tally {
namespace {

bool isDigit(char8_t character) {
    return character >= u8'0' && character <= u8'9';
}

// Reads from `fewest` to `most` decimal digits from the front of `text`, as many as there are.
std::optional<int> takeDigits(std::u8string_view& text, std::size_t fewest, std::size_t most) {
    std::size_t width = 0;
    int value = 0;
    while (width < most && width < text.size() && isDigit(text[width])) {
        value = value * 10 + (text[width] - u8'0');
        ++width;
    }
    if (width < fewest) {
        return std::nullopt;
    }
    text.remove_prefix(width);
    return value;
}

std::optional<int> takeDigits(std::u8string_view& text, std::size_t width) {
    return takeDigits(text, width, width);
}

bool take(std::u8string_view& text, char8_t character) {
    if (text.empty() || text.front() != character) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// The offset is the zone's at that moment, which the first guess may put on the wrong side of a
// change to or from daylight saving time: a second look settles it.
std::int64_t fromLocalTime(std::int64_t localSeconds, const UtcOffsetAt& localOffsetAt) {
    const std::int64_t guess = localSeconds - localOffsetAt(localSeconds);
    return localSeconds - localOffsetAt(guess);
}

// The whole of the present day in the local zone.
std::int64_t today(TimeEnd end, const TimeReading& reading) {
    const std::int64_t now = reading.now();
    CivilTime day = civilFromSeconds(now + reading.localOffsetAt(now));
    day.hour = 0;
    day.minute = 0;
    day.second = 0;
    const std::int64_t seconds =
        secondsFromCivil(day) + (end == TimeEnd::Last ? kSecondsPerDay - 1 : 0);
    return fromLocalTime(seconds, reading.localOffsetAt);
}

}  // namespace

std::optional<std::int64_t> parseTimeArgument(std::u8string_view text, TimeEnd end,
                                              const TimeReading& reading) {
    if (text == u8"today" || text == u8"今日") {
        return today(end, reading);
    }
    CivilTime time;
    const auto year = takeDigits(text, 4);
    // Windows writes a month, a day and an hour of one digit without a zero before it.
    const bool slashes = year && take(text, u8'/');
    const char8_t dateSeparator = slashes ? u8'/' : u8'-';
    const std::size_t fewestDigits = slashes ? 1 : 2;
    const bool separated = slashes || (year && take(text, u8'-'));
    const auto month = separated ? takeDigits(text, fewestDigits, 2) : std::nullopt;
    const auto day =
        month && take(text, dateSeparator) ? takeDigits(text, fewestDigits, 2) : std::nullopt;
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    time.year = *year;
    time.month = *month;
    time.day = *day;
    // How many seconds the text leaves open after the one it names.
    std::int64_t openSeconds = kSecondsPerDay - 1;
    const bool spaceBeforeTime = text.size() >= 2 && text[0] == u8' ' && isDigit(text[1]);
    if (take(text, u8'T') || (spaceBeforeTime && take(text, u8' '))) {
        const auto hour = takeDigits(text, fewestDigits, 2);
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
    const std::int64_t seconds = secondsFromCivil(time) + (end == TimeEnd::Last ? openSeconds : 0);
    // The tally shows a time with a space before its offset.
    const bool spaceBeforeZone = take(text, u8' ');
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
    if (!text.empty() || spaceBeforeZone) {
        return std::nullopt;
    }
    return fromLocalTime(seconds, reading.localOffsetAt);
}

}  // namespace karunemo::tally
