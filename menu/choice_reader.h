// Reading the player's menu choices: one whole number a turn, as "%d" reads it (white space
// skipped, an optional sign, decimal digits), with the full-width digits and the ideographic space
// of a Japanese input method read as their ASCII counterparts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "menu/input_source.h"

namespace karunemo::menu {

struct Choice {
    enum class Kind {
        // `number` holds the number read; one beyond 32 bits is held as the nearest 32-bit value,
        // which is no menu choice either.
        Number,
        // Something that cannot start a number; the rest of its line has been discarded.
        NotANumber,
        // Input has ended or could not be read; every later call says the same.
        EndOfInput,
    };

    Kind kind;
    std::int32_t number = 0;
};

class ChoiceReader {
  public:
    // `input` must outlive the reader.
    explicit ChoiceReader(InputSource& input) : input_(input) {}

    // Reads the next choice. The character that ends a number stays unread for the next call.
    Choice next();

  private:
    // The byte `offset` places ahead, or -1 when input ends before it.
    int peek(std::size_t offset);
    void consume(std::size_t count) { begin_ += count; }
    // Whether `bytes` stand `offset` places ahead.
    bool bytesAre(std::size_t offset, std::string_view bytes);
    // Lengths of what starts `offset` places ahead; 0 when it is something else.
    std::size_t whiteSpaceLength(std::size_t offset);
    std::size_t digitLength(std::size_t offset, int& digit);
    void discardRestOfLine();

    InputSource& input_;
    // Fixed, so that even a line of many megabytes is read through in constant memory.
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool inputEnded_ = false;
};

}  // namespace karunemo::menu
