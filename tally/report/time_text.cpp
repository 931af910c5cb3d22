/*
 * Turns moments and lengths of time into text appended to the caller's string. A moment is shifted
 * by its zone's offset, split into calendar fields and written with zero padding, so its parts
 * stand at fixed places. The short span relies on that: it writes both ends in full, then cuts
 * what they share by position. Durations are split by whole-number division, which drops what is
 * left below the smallest unit shown.
 */
#include "tally/report/time_text.h"

#include <cstdlib>

#include "tally/time/calendar.h"
#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

constexpr std::string_view kDays = text::cp932<u8"日">;
constexpr std::string_view kHours = text::cp932<u8"時間">;
constexpr std::string_view kMinutes = text::cp932<u8"分">;
constexpr std::string_view kSeconds = text::cp932<u8"秒">;
constexpr std::string_view kSpanTo = text::cp932<u8" ～ ">;

// Pads with zeros on the left up to `width`; a longer number is kept whole, never cut.
void appendDigits(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<std::size_t>(width)) {
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    }
    out += digits;
}

}  // namespace

void appendTime(std::string& out, std::int64_t secondsSinceEpoch, const UtcOffsetAt& offsetAt,
                TimeForm form) {
    // The offset is asked for at this very moment, since a zone's offset can change over the year.
    // Adding it first lets the calendar split give local fields.
    const std::int32_t offset = offsetAt(secondsSinceEpoch);
    const CivilTime time = civilFromSeconds(secondsSinceEpoch + offset);
    appendDigits(out, time.year, 4);
    out += '-';
    appendDigits(out, time.month, 2);
    out += '-';
    appendDigits(out, time.day, 2);
    out += form == TimeForm::Iso ? 'T' : ' ';
    appendDigits(out, time.hour, 2);
    out += ':';
    appendDigits(out, time.minute, 2);
    out += ':';
    appendDigits(out, time.second, 2);
    if (form == TimeForm::Shown) {
        out += ' ';
    }
    // Zones are whole minutes away from UTC; a remainder of seconds (some zones before 1972) is
    // dropped, as ISO 8601's offset has no place for it.
    const std::int32_t minutes = std::abs(offset) / 60;
    // The sign comes from the offset itself because `minutes` has lost it: -12600 gives 210
    // minutes, written -03:30.
    out += offset < 0 ? '-' : '+';
    appendDigits(out, minutes / 60, 2);
    out += ':';
    appendDigits(out, minutes % 60, 2);
}

void appendShortSpan(std::string& out, std::int64_t first, std::int64_t last,
                     const UtcOffsetAt& offsetAt) {
    // Both as "YYYY-MM-DD HH:MM:SS ±HH:MM": the date, the time of day and the offset.
    constexpr std::size_t kDate = 10;
    constexpr std::size_t kTimeOfDay = 11;
    constexpr std::size_t kOffset = 20;
    std::string from;
    std::string to;
    appendTime(from, first, offsetAt, TimeForm::Shown);
    appendTime(to, last, offsetAt, TimeForm::Shown);
    // With equal offsets the first moment ends before the space at 19, so the offset stands once,
    // after the second.
    const bool sameOffset = from.substr(kOffset) == to.substr(kOffset);
    out += sameOffset ? from.substr(0, kOffset - 1) : from;
    out += kSpanTo;
    out += sameOffset && from.substr(0, kDate) == to.substr(0, kDate) ? to.substr(kTimeOfDay) : to;
}

void appendDuration(std::string& out, std::int64_t seconds) {
    if (seconds < 60) {
        out += std::to_string(seconds);
        out += kSeconds;
    } else if (seconds < 3600) {
        out += std::to_string(seconds / 60);
        out += kMinutes;
        appendDigits(out, seconds % 60, 2);
        out += kSeconds;
    } else if (seconds < kSecondsPerDay) {
        out += std::to_string(seconds / 3600);
        out += kHours;
        // Minutes past the whole hours: 7500 seconds is 125 minutes, so 2 hours and 05.
        appendDigits(out, seconds / 60 % 60, 2);
        out += kMinutes;
    } else {
        out += std::to_string(seconds / kSecondsPerDay);
        out += kDays;
        out += std::to_string(seconds % kSecondsPerDay / 3600);
        out += kHours;
    }
}

void appendDurationToTheSecond(std::string& out, std::int64_t seconds) {
    if (seconds < 3600) {
        appendDuration(out, seconds);
        return;
    }
    if (seconds >= kSecondsPerDay) {
        out += std::to_string(seconds / kSecondsPerDay);
        out += kDays;
        // Hours are padded only after a day count: 90061 seconds gives 1日01時間01分01秒.
        appendDigits(out, seconds % kSecondsPerDay / 3600, 2);
    } else {
        out += std::to_string(seconds / 3600);
    }
    out += kHours;
    appendDigits(out, seconds / 60 % 60, 2);
    out += kMinutes;
    appendDigits(out, seconds % 60, 2);
    out += kSeconds;
}

}  // namespace karunemo::tally
