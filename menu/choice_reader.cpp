#include "menu/choice_reader.h"

#include <cstring>
#include <limits>

namespace karunemo::menu {
namespace {

bool isAsciiWhiteSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

}  // namespace

int ChoiceReader::peek(std::size_t offset) {
    while (begin_ + offset >= end_ && !inputEnded_) {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        const std::size_t count = input_.read(buffer_.data() + end_, buffer_.size() - end_);
        if (count == 0) {
            inputEnded_ = true;
        }
        end_ += count;
    }
    if (begin_ + offset >= end_) {
        return -1;
    }
    return static_cast<unsigned char>(buffer_[begin_ + offset]);
}

std::size_t ChoiceReader::whiteSpaceLength(std::size_t offset) {
    const int first = peek(offset);
    if (isAsciiWhiteSpace(first)) {
        return 1;
    }
    // U+3000 IDEOGRAPHIC SPACE in UTF-8 (E3 80 80) and in code page 932 (81 40).
    if (first == 0xE3 && peek(offset + 1) == 0x80 && peek(offset + 2) == 0x80) {
        return 3;
    }
    if (first == 0x81 && peek(offset + 1) == 0x40) {
        return 2;
    }
    return 0;
}

std::size_t ChoiceReader::digitLength(std::size_t offset, int& digit) {
    const int first = peek(offset);
    if (first >= '0' && first <= '9') {
        digit = first - '0';
        return 1;
    }
    // U+FF10 to U+FF19 FULLWIDTH DIGIT ZERO to NINE in UTF-8 (EF BC 90..99) and in code page 932
    // (82 4F..58).
    if (first == 0xEF && peek(offset + 1) == 0xBC) {
        const int last = peek(offset + 2);
        if (last >= 0x90 && last <= 0x99) {
            digit = last - 0x90;
            return 3;
        }
    }
    if (first == 0x82) {
        const int second = peek(offset + 1);
        if (second >= 0x4F && second <= 0x58) {
            digit = second - 0x4F;
            return 2;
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
