// Cuts a record that arrives piece by piece into lines. A line ends in LF, CR LF, CR alone (as some
// editors save) or CR CR LF (what an editor that writes CR LF makes of a CR LF file read as LF),
// and a last line without a line end counts too. Memory stays bounded however long the file or
// its lines are.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace karunemo::tally {

struct Line {
    // Without its line end; only the first LineSplitter::kKeptBytes bytes of a longer line.
    std::string_view text;
    std::uint64_t number;  // from 1
    // True when the line was longer than `text`.
    bool cut;
};

class LineSplitter {
  public:
    // Far longer than any line the program writes; a longer line is unknown however it ends.
    static constexpr std::size_t kKeptBytes = 256;

    // Hands `onLine` every line that `piece` completes, in order.
    template <typename OnLine>
    void feed(std::string_view piece, OnLine&& onLine) {
        const char* position = piece.data();
        const char* const end = position + piece.size();
        position = finishLineEnd(position, end, onLine);
        while (position != end) {
            const char* lineEnd = findLineEnd(position, end);
            if (lineEnd == end) {
                keep({position, static_cast<std::size_t>(end - position)});
                return;
            }
            const std::string_view rest(position, static_cast<std::size_t>(lineEnd - position));
            if (carried_.empty() && !cut_) {
                // The usual case: the whole line lies in this piece and is not copied.
                emit(rest, false, onLine);
            } else {
                keep(rest);
                emit(carried_, cut_, onLine);
                carried_.clear();
                cut_ = false;
            }
            position = lineEnd + 1;
            if (*lineEnd == '\r') {
                if (position != end && *position == '\n') {
                    // CR LF, as karunemo writes: the one line end worth a shortcut.
                    ++position;
                } else {
                    pendingCarriageReturns_ = 1;
                    position = finishLineEnd(position, end, onLine);
                }
            }
        }
    }

    // Hands `onLine` the last line when the record does not end with a line end.
    template <typename OnLine>
    void finish(OnLine&& onLine) {
        if (pendingCarriageReturns_ == 2) {
            emit({}, false, onLine);
        }
        pendingCarriageReturns_ = 0;
        if (!carried_.empty() || cut_) {
            emit(carried_, cut_, onLine);
            carried_.clear();
            cut_ = false;
        }
    }

  private:
    // The first CR or LF at or after `position`, or `end`. Eight bytes at a time: a byte below 0E
    // sets the top bit of its place in (word - 0E0E...) & ~word & 8080..., and CR and LF are such
    // bytes. A borrow may also mark bytes after a marked one, never before, so the lowest mark
    // is a byte below 0E; one that is no line end (a tab, say) is looked past.
    static const char* findLineEnd(const char* position, const char* end) {
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t kOnes = 0x0101010101010101u;
            constexpr std::uint64_t kTops = 0x8080808080808080u;
            while (end - position >= 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, position, sizeof word);
                std::uint64_t marks = (word - kOnes * 0x0E) & ~word & kTops;
                while (marks != 0) {
                    const char* candidate = position + std::countr_zero(marks) / 8;
                    if (*candidate == '\n' || *candidate == '\r') {
                        return candidate;
                    }
                    marks &= marks - 1;
                }
                position += 8;
            }
        }
        while (position != end && *position != '\n' && *position != '\r') {
            ++position;
        }
        return position;
    }

    // After a CR: an LF, or a CR and an LF, belong to the same line end. Decided as the bytes come,
    // since a piece may end between them.
    template <typename OnLine>
    const char* finishLineEnd(const char* position, const char* end, OnLine& onLine) {
        while (pendingCarriageReturns_ != 0 && position != end) {
            if (*position == '\n') {
                ++position;
                pendingCarriageReturns_ = 0;
            } else if (*position == '\r' && pendingCarriageReturns_ == 1) {
                ++position;
                pendingCarriageReturns_ = 2;
            } else {
                if (pendingCarriageReturns_ == 2) {
                    // CR CR not followed by LF: the second CR ended an empty line.
                    emit({}, false, onLine);
                }
                pendingCarriageReturns_ = 0;
            }
        }
        return position;
    }

    void keep(std::string_view bytes) {
        const std::size_t room = kKeptBytes - carried_.size();
        if (bytes.size() > room) {
            cut_ = true;
        }
        carried_.append(bytes.substr(0, room));
    }

    template <typename OnLine>
    void emit(std::string_view text, bool cut, OnLine& onLine) {
        if (text.size() > kKeptBytes) {
            text = text.substr(0, kKeptBytes);
            cut = true;
        }
        onLine(Line{text, ++lineCount_, cut});
    }

    std::string carried_;
    bool cut_ = false;
    // The CRs of a line end whose last bytes have not arrived yet: 0, 1 or 2.
    int pendingCarriageReturns_ = 0;
    std::uint64_t lineCount_ = 0;
};

}  // namespace karunemo::tally
