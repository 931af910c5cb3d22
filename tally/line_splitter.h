// Cuts a record that arrives piece by piece into lines: LF or CR LF ends a line, and a last line
// without a line end counts too. Memory stays bounded however long the file or its lines are.
#pragma once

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
        while (position != end) {
            const auto* lineEnd = static_cast<const char*>(
                std::memchr(position, '\n', static_cast<std::size_t>(end - position)));
            if (lineEnd == nullptr) {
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
        }
    }

    // Hands `onLine` the last line when the record does not end with a line end.
    template <typename OnLine>
    void finish(OnLine&& onLine) {
        if (!carried_.empty() || cut_) {
            emit(carried_, cut_, onLine);
            carried_.clear();
            cut_ = false;
        }
    }

  private:
    void keep(std::string_view bytes) {
        const std::size_t room = kKeptBytes + 1 - carried_.size();
        if (bytes.size() > room) {
            cut_ = true;
        }
        carried_.append(bytes.substr(0, room));
    }

    template <typename OnLine>
    void emit(std::string_view text, bool cut, OnLine& onLine) {
        // One byte more than kept is held, so that a cut line whose last kept byte is CR is not
        // taken for a line end.
        if (!cut && text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        if (text.size() > kKeptBytes) {
            text = text.substr(0, kKeptBytes);
            cut = true;
        }
        onLine(Line{text, ++lineCount_, cut});
    }

    std::string carried_;
    bool cut_ = false;
    std::uint64_t lineCount_ = 0;
};

}  // namespace karunemo::tally
