// Cuts a record that arrives piece by piece into lines. A line ends in LF, CR LF or CR alone (as
// some editors save), and a last line without a line end counts too: lines are numbered as an
// editor numbers them, so CR CR LF is two line ends. Memory stays bounded however long the file
// or its lines are.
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
        position = skipLineFeedAfterCarriageReturn(position, end);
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
                if (position != end) {
                    // CR LF, as karunemo writes, or a CR alone.
                    position += *position == '\n' ? 1 : 0;
                } else {
                    carriageReturnLast_ = true;
                }
            }
        }
    }

    // Hands `onLine` the last line when the record does not end with a line end.
    template <typename OnLine>
    void finish(OnLine&& onLine) {
        carriageReturnLast_ = false;
        if (!carried_.empty() || cut_) {
            emit(carried_, cut_, onLine);
            carried_.clear();
            cut_ = false;
        }
    }

    // The lines handed on so far, and whether the next one has begun.
    std::uint64_t linesHanded() const { return lineCount_; }
    bool lineBegun() const { return !carried_.empty() || cut_; }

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

    // An LF right after a CR belongs to its line end, also when a piece ended between them.
    const char* skipLineFeedAfterCarriageReturn(const char* position, const char* end) {
        if (carriageReturnLast_ && position != end) {
            carriageReturnLast_ = false;
            position += *position == '\n' ? 1 : 0;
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

    // Inlined by force: with the pack reader's and the tally's per-line code inlined into it, it
    // outgrows what the compiler inlines of itself, and a call for every line costs a tenth more.
    template <typename OnLine>
    [[gnu::always_inline]] void emit(std::string_view text, bool cut, OnLine& onLine) {
        if (text.size() > kKeptBytes) {
            text = text.substr(0, kKeptBytes);
            cut = true;
        }
        onLine(Line{text, ++lineCount_, cut});
    }

    std::string carried_;
    bool cut_ = false;
    // The last piece ended in a CR: an LF at the start of the next one belongs to it.
    bool carriageReturnLast_ = false;
    std::uint64_t lineCount_ = 0;
};

}  // namespace karunemo::tally
