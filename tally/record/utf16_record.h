// A record that an editor saved again as UTF-16 (Notepad's "Unicode", with its byte-order mark,
// little or big endian), handed on to the line splitter in UTF-8, in which its lines are known;
// what karunemo appended to it afterwards in code page 932 is handed on as it is. Any other record
// passes through untouched.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/byte_order_marks.h"
#include "text/utf8_encoder.h"

namespace karunemo::tally {

class Utf16Record {
  public:
    // Hands `onBytes(bytes, fromUtf16)` what `piece` holds for the line splitter, in order.
    template <typename OnBytes>
    void feed(std::string_view piece, OnBytes&& onBytes) {
        if (form_ == Form::Bytes) {
            // Nearly every record: code page 932 or UTF-8 from its first byte.
            onBytes(piece, false);
            return;
        }
        if (form_ == Form::Undecided) {
            piece = decideForm(piece, onBytes);
        }
        if (form_ == Form::Bytes) {
            if (!piece.empty()) {
                onBytes(piece, false);
            }
            return;
        }
        converted_.clear();
        std::size_t position = 0;
        if (oddByte_) {
            if (piece.empty()) {
                return;
            }
            const char unit[2] = {*oddByte_, piece.front()};
            oddByte_.reset();
            position = 1;
            if (startsAppendedPart(unit[0], unit[1])) {
                switchToBytes(std::string_view(unit, 2), piece.substr(1), onBytes);
                return;
            }
            addUnit(unit[0], unit[1]);
        }
        for (; position + 1 < piece.size(); position += 2) {
            if (startsAppendedPart(piece[position], piece[position + 1])) {
                switchToBytes({}, piece.substr(position), onBytes);
                return;
            }
            addUnit(piece[position], piece[position + 1]);
        }
        if (position < piece.size()) {
            oddByte_ = piece[position];
        }
        handConverted(onBytes);
    }

    // Hands on what is left at the end of the record: a byte of the start that decided nothing, or
    // half a code unit or a surrogate with nothing after it, as U+FFFD.
    template <typename OnBytes>
    void finish(OnBytes&& onBytes) {
        if (form_ == Form::Undecided) {
            form_ = Form::Bytes;
            if (!start_.empty()) {
                onBytes(std::string_view(start_), false);
            }
            return;
        }
        if (form_ == Form::Bytes) {
            return;
        }
        converted_.clear();
        if (highSurrogate_ != 0 || oddByte_) {
            converted_ += text::encodeUtf8(kReplacement).view();
        }
        highSurrogate_ = 0;
        oddByte_.reset();
        handConverted(onBytes);
    }

  private:
    enum class Form { Undecided, Bytes, Utf16Little, Utf16Big };

    static constexpr char32_t kReplacement = 0xFFFD;

    // karunemo starts every run by appending its start marker, whose line end comes first: in a
    // UTF-16 record the bytes 0D 0A at a code unit of their own start what it appended. As UTF-16
    // they would be U+0A0D or U+0D0A, which no line of a record holds.
    static bool startsAppendedPart(char first, char second) {
        return first == '\r' && second == '\n';
    }

    // Reads the byte-order mark, which may arrive a byte at a time; returns the rest of `piece`.
    template <typename OnBytes>
    std::string_view decideForm(std::string_view piece, OnBytes& onBytes) {
        while (form_ == Form::Undecided && !piece.empty()) {
            start_ += piece.front();
            piece.remove_prefix(1);
            if (start_ == text::kUtf16LittleEndianMark) {
                form_ = Form::Utf16Little;
            } else if (start_ == text::kUtf16BigEndianMark) {
                form_ = Form::Utf16Big;
            } else if (!text::kUtf16LittleEndianMark.starts_with(start_) &&
                       !text::kUtf16BigEndianMark.starts_with(start_)) {
                form_ = Form::Bytes;
                onBytes(std::string_view(start_), false);
            }
        }
        return piece;
    }

    void addUnit(char first, char second) {
        const auto firstByte = static_cast<unsigned char>(first);
        const auto secondByte = static_cast<unsigned char>(second);
        const char32_t unit = form_ == Form::Utf16Little ? (secondByte << 8) | firstByte
                                                         : (firstByte << 8) | secondByte;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (highSurrogate_ != 0) {
            if (low) {
                converted_ +=
                    text::encodeUtf8(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00))
                        .view();
                highSurrogate_ = 0;
                return;
            }
            converted_ += text::encodeUtf8(kReplacement).view();
            highSurrogate_ = 0;
        }
        if (high) {
            highSurrogate_ = unit;
        } else {
            converted_ += text::encodeUtf8(low ? kReplacement : unit).view();
        }
    }

    template <typename OnBytes>
    void handConverted(OnBytes& onBytes) {
        if (!converted_.empty()) {
            onBytes(std::string_view(converted_), true);
        }
    }

    // From `first` on the record is code page 932 again, and stays so.
    template <typename OnBytes>
    void switchToBytes(std::string_view first, std::string_view rest, OnBytes& onBytes) {
        if (highSurrogate_ != 0) {
            converted_ += text::encodeUtf8(kReplacement).view();
            highSurrogate_ = 0;
        }
        handConverted(onBytes);
        form_ = Form::Bytes;
        if (!first.empty()) {
            onBytes(first, false);
        }
        if (!rest.empty()) {
            onBytes(rest, false);
        }
    }

    Form form_ = Form::Undecided;
    // The first bytes, while they may still be a byte-order mark.
    std::string start_;
    std::string converted_;
    std::optional<char> oddByte_;
    char32_t highSurrogate_ = 0;
};

}  // namespace karunemo::tally
