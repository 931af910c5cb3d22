// The distance between two texts by the characters that change, and the names nearest a word.
#include "text/nearest_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8_bytes.h"

namespace karunemo::text {
namespace {

TEST(NearestNames, EditsAreCountedInCharactersNotBytes) {
    struct Case {
        std::u8string_view from;
        std::u8string_view to;
        std::size_t edits;
    };
    const Case cases[] = {
        {u8"", u8"", 0},
        {u8"", u8"--run", 5},
        {u8"--pool", u8"--pool", 0},
        {u8"--pools", u8"--pool", 1},
        {u8"--pol", u8"--pool", 1},
        {u8"--poal", u8"--pool", 1},
        // Two characters swapped are one slip.
        {u8"--cvs", u8"--csv", 1},
        {u8"--versoin", u8"--version", 1},
        {u8"abc", u8"ca", 3},
        // Three bytes each, one character each.
        {u8"精神操作", u8"精神捜作", 1},
        {u8"アウス", u8"アウ", 1},
        {u8"地霊使いアウス", u8"地霊使いエリア", 3},
        {u8"ｱ", u8"ア", 1},
        // A byte that starts no character is one of its own, unlike any other byte, and a
        // sequence broken off is not the character it would have been.
        {u8"a\xFF", u8"a\xFE", 1},
        {u8"\xE3\x81", u8"\xE3\x81\x82", 2},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(std::string(asBytes(entry.from)) + " / " + std::string(asBytes(entry.to)));
        EXPECT_EQ(editDistance(entry.from, entry.to), entry.edits);
        EXPECT_EQ(editDistance(entry.to, entry.from), entry.edits);
    }
}

TEST(NearestNames, TheNearestComeFirstAndThoseAsNearInTheOrderGiven) {
    const std::u8string_view names[] = {u8"--runs", u8"--run", u8"--pool", u8"--utc"};
    using Names = std::vector<std::u8string_view>;
    EXPECT_EQ(nearestNames(u8"--run", names, 2), (Names{u8"--run", u8"--runs"}));
    EXPECT_EQ(nearestNames(u8"--rum", names, 2), (Names{u8"--run", u8"--runs"}));
    EXPECT_EQ(nearestNames(u8"--run2", names, 1), (Names{u8"--runs", u8"--run"}));
    EXPECT_EQ(nearestNames(u8"--pools", names, 0), Names{});
    EXPECT_EQ(nearestNames(u8"--bogus", names, 2), Names{});
    EXPECT_EQ(nearestNames(u8"--run", {}, 2), Names{});
}

// A third of the word, and never more than two: a short word matches nothing.
TEST(NearestNames, ASlipIsAtMostTwoEditsAndAThirdOfTheWord) {
    const std::size_t lengths[] = {0, 2, 3, 5, 6, 8, 30};
    const std::size_t edits[] = {0, 0, 1, 1, 2, 2, 2};
    for (std::size_t index = 0; index < std::size(lengths); ++index) {
        EXPECT_EQ(mostEditsForSlip(lengths[index]), edits[index]) << lengths[index];
    }
    EXPECT_EQ(codePointCount(u8"--精神"), 4u);
    EXPECT_EQ(codePointCount(u8"a\xE3\x81"), 3u);
}

}  // namespace
}  // namespace karunemo::text
