// Bytes handed over in pieces, as the record's reader, a pipe or a terminal hands them over: all of
// one size, or of sizes that change in a pattern a seed chooses. Shared by the tests, the fuzz
// targets and the benchmarks.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace karunemo::testing {

class PieceSizes {
  public:
    // Pieces of `longest` bytes; with a `seed` other than 0, of 1 byte up to `longest` in a
    // pattern the seed chooses.
    explicit PieceSizes(std::size_t longest, unsigned seed = 0)
        : longest_(longest), state_(seed), changing_(seed != 0) {}

    std::size_t next() {
        if (!changing_) {
            return longest_;
        }
        state_ = state_ * 1103515245u + 12345u;
        return 1 + (state_ >> 16) % longest_;
    }

  private:
    std::size_t longest_;
    unsigned state_;
    bool changing_;
};

// `bytes` handed to `consume` piece by piece, as the record's reader hands over a file, and an
// empty text for no failure; `bytes` must outlive what is returned. Each call starts afresh.
inline auto piecesOf(std::string_view bytes, PieceSizes sizes) {
    return [bytes, sizes](const std::function<void(std::string_view)>& consume) {
        PieceSizes pieces = sizes;
        for (std::size_t start = 0; start < bytes.size();) {
            const std::string_view piece = bytes.substr(start, pieces.next());
            consume(piece);
            start += piece.size();
        }
        return std::string();
    };
}

inline auto piecesOf(std::string_view bytes, std::size_t pieceSize = 4096) {
    return piecesOf(bytes, PieceSizes(pieceSize));
}

}  // namespace karunemo::testing
