/*
 * Turns a byte stream into menu choices, working on a small buffer that is refilled only when a
 * byte not yet held is asked for. Every look at the input goes through peek, which leaves the byte
 * unread; consume then moves past what has been recognised. next skips white space, then reads a
 * sign and digits or gives up the rest of the line. Bytes left over stay buffered for the
 * following call, so "1 2" on one line yields two choices.
 */
#include "menu/choice_reader.h"

#include <array>
#include <cstring>
#include <limits>
#include <string_view>

#include "text/cp932_literal.h"

namespace karunemo::menu {
namespace {

// A Japanese input method types the ideographic space and full-width digits, which a console hands
// over in UTF-8 (a Linux terminal) or in code page 932 (a Windows console, a Shift_JIS terminal).
struct WideForm {
    std::string_view ideographicSpace;
    std::string_view digitZero;
};

constexpr std::array kWideForms = {
    WideForm{text::utf8<u8"　">, text::utf8<u8"０">},
    WideForm{text::cp932<u8"　">, text::cp932<u8"０">},
};

// Each form's digits run from ０ to ９ in their last byte alone.
constexpr bool digitsRunInTheLastByte(std::string_view zero, std::string_view nine) {
    // Without a shared lead and ten consecutive last bytes, digitLength could not get a digit's
    // value by subtraction.
    return zero.size() == nine.size() &&
           zero.substr(0, zero.size() - 1) == nine.substr(0, nine.size() - 1) &&
           static_cast<unsigned char>(nine.back()) == static_cast<unsigned char>(zero.back()) + 9;
}
static_assert(digitsRunInTheLastByte(text::utf8<u8"０">, text::utf8<u8"９">));
static_assert(digitsRunInTheLastByte(text::cp932<u8"０">, text::cp932<u8"９">));

// Takes peek's int, so the -1 for ended input matches nothing here.
bool isAsciiWhiteSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

}  // namespace

int ChoiceReader::peek(std::size_t offset) {
    // A source may hand over one byte at a time, so this repeats until the wanted byte is held or
    // input ends.
    while (begin_ + offset >= end_ && !inputEnded_) {
        // Moving the unread bytes to the front keeps room for the read, as lookahead is only a few
        // bytes. The regions may overlap, hence memmove.
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        const std::size_t count = input_.read(buffer_.data() + end_, buffer_.size() - end_);
        // Remembered for good, so the source is not read again after its end.
        if (count == 0) {
            inputEnded_ = true;
        }
        end_ += count;
    }
    if (begin_ + offset >= end_) {
        return -1;
    }
    // Through unsigned char, a byte such as 0xFF becomes 255 and cannot be mistaken for the -1 of
    // ended input.
    return static_cast<unsigned char>(buffer_[begin_ + offset]);
}

// Stops at the first byte that differs, so it doesn't wait for input beyond what decides the
// answer.
bool ChoiceReader::bytesAre(std::size_t offset, std::string_view bytes) {
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (peek(offset + index) != static_cast<unsigned char>(bytes[index])) {
            return false;
        }
    }
    return true;
}

std::size_t ChoiceReader::whiteSpaceLength(std::size_t offset) {
    if (isAsciiWhiteSpace(peek(offset))) {
        return 1;
    }
    for (const WideForm& form : kWideForms) {
        if (bytesAre(offset, form.ideographicSpace)) {
            return form.ideographicSpace.size();
        }
    }
    return 0;
}

std::size_t ChoiceReader::digitLength(std::size_t offset, int& digit) {
    const int first = peek(offset);
    if (first >= '0' && first <= '9') {
        digit = first - '0';
        return 1;
    }
    for (const WideForm& form : kWideForms) {
        // The wide digits share all but their last byte, which counts up from zero's.
        const std::string_view lead = form.digitZero.substr(0, form.digitZero.size() - 1);
        // In UTF-8 ３ is EF BC 93 and ０ ends in 90, which gives 3; in code page 932 they are 82 52
        // and 82 4F, again 3.
        if (bytesAre(offset, lead)) {
            const int last = peek(offset + lead.size());
            const int zero = static_cast<unsigned char>(form.digitZero.back());
            if (last >= zero && last <= zero + 9) {
                digit = last - zero;
                return form.digitZero.size();
            }
        }
    }
    return 0;
}

void ChoiceReader::discardRestOfLine() {
    for (;;) {
        if (peek(0) < 0) {
            return;
        }
        const char* start = buffer_.data() + begin_;
        const void* lineEnd = std::memchr(start, '\n', end_ - begin_);
        if (lineEnd != nullptr) {
            consume(static_cast<std::size_t>(static_cast<const char*>(lineEnd) - start) + 1);
            return;
        }
        // No line feed is held yet: drop everything buffered, so that the next peek refills from
        // the start.
        consume(end_ - begin_);
    }
}

Choice ChoiceReader::next() {
    while (const std::size_t length = whiteSpaceLength(0)) {
        consume(length);
    }
    const int first = peek(0);
    if (first < 0) {
        return {Choice::Kind::EndOfInput};
    }

    const bool negative = first == '-';
    const std::size_t signLength = (first == '+' || negative) ? 1 : 0;
    int digit = 0;
    // Looked up before the sign is consumed; a sign without a digit right after it, as in "- 5",
    // is not a number.
    std::size_t length = digitLength(signLength, digit);
    if (length == 0) {
        discardRestOfLine();
        return {Choice::Kind::NotANumber};
    }
    consume(signLength);

    // Digits are consumed as they are read, so a number longer than the buffer still reads through;
    // the magnitude stops growing just past the 32-bit range.
    constexpr std::int64_t kBeyondRange =
        std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    do {
        // The limit is 2147483649, so 2147483648 is still held exactly for the lowest negative
        // value. One more step from below it stays far within 64 bits: 99999999999 stops at
        // 9999999999 and is then clamped to 2147483647.
        if (magnitude < kBeyondRange) {
            magnitude = magnitude * 10 + digit;
        }
        consume(length);
        length = digitLength(0, digit);
    } while (length != 0);

    const std::int64_t value = negative ? -magnitude : magnitude;
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    return {Choice::Kind::Number, static_cast<std::int32_t>(value < kLowest    ? kLowest
                                                            : value > kHighest ? kHighest
                                                                               : value)};
}

}  // namespace karunemo::menu
