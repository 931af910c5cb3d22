// Input for the fuzz targets: a byte buffer handed out in pieces of changing size, as a pipe or a
// terminal hands out what is typed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "menu/input_source.h"
#include "support/pieces.h"

namespace karunemo::fuzz {

class PiecewiseInput final : public menu::InputSource {
  public:
    // Pieces are at most `longestPiece` bytes long (and never longer than asked for); a `pieceSeed`
    // other than 0 makes each piece 1 byte up to that length, in a pattern the seed chooses.
    PiecewiseInput(std::string_view bytes, std::size_t longestPiece, unsigned pieceSeed = 0)
        : bytes_(bytes), pieceSizes_(longestPiece, pieceSeed) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        KARUNEMO_FUZZ_CHECK(capacity > 0);
        // After the end a terminal would wait for more input: the reader must not ask again.
        KARUNEMO_FUZZ_CHECK(!ended_);
        const std::size_t count =
            std::min({bytes_.size() - position_, capacity, pieceSizes_.next()});
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        ended_ = count == 0;
        ++reads_;
        return count;
    }

    std::size_t reads() const { return reads_; }

  private:
    std::string_view bytes_;
    testing::PieceSizes pieceSizes_;
    std::size_t position_ = 0;
    bool ended_ = false;
    std::size_t reads_ = 0;
};

}  // namespace karunemo::fuzz
