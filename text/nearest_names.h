// The names nearest to a word that is none of them, by how many characters must change: for a
// misspelt option, or a card's name typed almost right.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace karunemo::text {

// How many code points of UTF-8 `from` must be inserted, deleted, replaced, or swapped with the
// next, to give `to` (the optimal string alignment distance). A byte that starts no UTF-8
// character counts as one character of its own.
std::size_t editDistance(std::u8string_view from, std::u8string_view to);

// The candidates within `mostEdits` of `word`, the nearest first, and those as near in the order
// given; none when every candidate is farther.
std::vector<std::u8string_view> nearestNames(std::u8string_view word,
                                             std::span<const std::u8string_view> candidates,
                                             std::size_t mostEdits);

// How many edits a word of `codePoints` characters may be from a name and still be taken for a
// slip: two at most, and no more than a third of it, so that a short word is not taken for any
// other short word.
std::size_t mostEditsForSlip(std::size_t codePoints);

// The characters of UTF-8 `text`, counted as editDistance counts them.
std::size_t codePointCount(std::u8string_view text);

}  // namespace karunemo::text
