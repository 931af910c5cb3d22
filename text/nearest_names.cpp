/*
 * Ranks candidate names by their edit distance from a word. Texts become code points first, so
 * that an edit counts a character and not a byte; the distance is then worked out row by row, and
 * the candidates within the limit are sorted by it. The names returned are views of the
 * candidates' text, which must outlive them.
 */
#include "text/nearest_names.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "text/utf8_decoder.h"

namespace karunemo::text {
namespace {

// Beyond Unicode's last code point: a byte that is no character, kept apart from every other.
constexpr char32_t kStrayByte = 0x110000;

std::u32string codePointsOf(std::u8string_view utf8) {
    std::u32string codePoints;
    for (std::size_t position = 0; position < utf8.size();) {
        const DecodedUtf8 decoded = decodeUtf8At(utf8, position);
        // An invalid sequence is taken one byte at a time, whatever length the decoder gives: C0
        // AF becomes 0x1100C0 and 0x1100AF, two characters that match only the same stray bytes.
        codePoints += decoded.valid ? decoded.codePoint : kStrayByte + utf8[position];
        position += decoded.valid ? decoded.length : 1;
    }
    return codePoints;
}

}  // namespace

std::size_t editDistance(std::u8string_view from, std::u8string_view to) {
    const std::u32string one = codePointsOf(from);
    const std::u32string other = codePointsOf(to);
    // Three rows of the table: the distances between the first i - 2, i - 1 and i characters of
    // `one` and each start of `other`.
    std::vector<std::size_t> beforeLast(other.size() + 1);
    std::vector<std::size_t> last(other.size() + 1);
    std::vector<std::size_t> current(other.size() + 1);
    std::iota(last.begin(), last.end(), std::size_t{0});
    for (std::size_t i = 1; i <= one.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= other.size(); ++j) {
            const std::size_t replaced = last[j - 1] + (one[i - 1] == other[j - 1] ? 0 : 1);
            current[j] = std::min({last[j] + 1, current[j - 1] + 1, replaced});
            // From "ab" to "ba", i = 2 and j = 2 give beforeLast[0] + 1 = 1, where replacing both
            // would cost 2.
            if (i > 1 && j > 1 && one[i - 1] == other[j - 2] && one[i - 2] == other[j - 1]) {
                current[j] = std::min(current[j], beforeLast[j - 2] + 1);
            }
        }
        // After both swaps last is the row just filled, and current is the oldest, whose values
        // are overwritten before they are read.
        std::swap(beforeLast, last);
        std::swap(last, current);
    }
    return last[other.size()];
}

std::vector<std::u8string_view> nearestNames(std::u8string_view word,
                                             std::span<const std::u8string_view> candidates,
                                             std::size_t mostEdits) {
    struct Near {
        std::size_t edits;
        std::u8string_view name;
    };
    std::vector<Near> near;
    for (const std::u8string_view candidate : candidates) {
        const std::size_t edits = editDistance(word, candidate);
        if (edits <= mostEdits) {
            near.push_back({edits, candidate});
        }
    }
    std::ranges::stable_sort(near, {}, &Near::edits);
    std::vector<std::u8string_view> names;
    for (const Near& one : near) {
        names.push_back(one.name);
    }
    return names;
}

std::size_t mostEditsForSlip(std::size_t codePoints) {
    // The division rounds down: 2 code points allow no edit, 5 allow one, and 6 or more allow two.
    return std::min<std::size_t>(2, codePoints / 3);
}

std::size_t codePointCount(std::u8string_view text) {
    return codePointsOf(text).size();
}

}  // namespace karunemo::text
