// The terminal chart: its width, its marks where the numbers put them, and the standing line.
#include "tally/report/completion_chart.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "packs/draw_odds.h"
#include "tally/stats/completion_curve.h"
#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

constexpr int kHalf = packs::kDrawValueCount / 2;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

PlayerCurve playerOf(std::uint64_t packs, std::vector<std::uint64_t> newKindAt) {
    PlayerCurve player;
    player.packs = packs;
    player.newKindAt = std::move(newKindAt);
    return player;
}

TEST(ChartWidth, TerminalThenColumnsThenEighty) {
    struct Case {
        int terminal;
        const char* columns;
        int width;
    };
    const Case cases[] = {
        {120, "60", 120}, {0, "60", 60}, {0, nullptr, 80},  {0, "", 80},   {0, "wide", 80},
        {0, "60x", 80},   {0, "-5", 80}, {30, nullptr, 40}, {0, "12", 40}, {0, "300", 300},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.columns != nullptr ? testCase.columns : "unset");
        EXPECT_EQ(chartWidth(testCase.terminal, testCase.columns), testCase.width);
    }
}

// A title longer than the width is cut between characters and ends in "…", and no line is wider
// than asked.
TEST(CompletionChart, NoLineIsWiderThanAsked) {
    const std::vector<std::vector<int>> chances = {{kHalf, kHalf}, {kHalf, kHalf}};
    const PlayerCurve player = playerOf(3, {1, 1, 3});
    const CompletionCurve curve = completionCurve(chances, PlayerPoint{3, 3});
    // Each character of the title two columns, 42 in all: cut to 40 or 41, 19 characters and "…".
    const std::string_view title = text::cp932<u8"あいうえおかきくけこさしすせそたちつてとな">;
    for (int width : {40, 41, 80, 133}) {
        SCOPED_TRACE(width);
        std::string out;
        appendCompletionChart(out, title, playerAgainstCurve(curve, player), width);
        const std::vector<std::string> lines = linesOf(out);
        ASSERT_GT(lines.size(), 12u);
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << line;
        }
        EXPECT_EQ(lines[0], width >= 42 ? std::string(title)
                                        : std::string(title.substr(0, (width - 2) / 2 * 2)) +
                                              std::string(text::cp932<u8"…">));
    }
}

// A text too long for the width is folded after a space or next to a double-byte character where
// the line has one, else between any two characters; no line ends in a space.
TEST(CompletionChart, NotesAreFoldedBetweenWordsAndCharacters) {
    struct Case {
        std::string_view text;
        int columns;
        std::string_view folded;
    };
    const Case cases[] = {
        {"short", 10, "short\n"},
        {"one two three", 9, "one two\nthree\n"},
        {"abcdefghijkl", 5, "abcde\nfghij\nkl\n"},
        {text::cp932<u8"あいう 09:21:40">, 10, text::cp932<u8"あいう\n09:21:40\n">},
        {text::cp932<u8"あいう09:21:40">, 10, text::cp932<u8"あいう\n09:21:40\n">},
        // A double-byte character never split: 5 columns hold two of them.
        {text::cp932<u8"あいうえ">, 5, text::cp932<u8"あい\nうえ\n">},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        std::string out;
        appendFolded(out, testCase.text, testCase.columns);
        EXPECT_EQ(out, testCase.folded);
    }
}

// Two kinds of 1/2 over 8 packs, at width 40: 37 columns of plot, column c for pack
// round(c * 8 / 36). The player's first kind came with pack 1 (columns 3 to 6), the second with
// pack 2 (from column 7); the band spans 1 to 2 kinds up to pack 4 (column 20), the expected
// 1.5 kinds of pack 2 round to row 8 of 10. The top row is for both kinds: the expected curve,
// short of them however close, stays under it.
TEST(CompletionChart, MarksStandWhereTheNumbersPutThem) {
    const std::vector<std::vector<int>> chances = {{kHalf, kHalf}};
    const PlayerCurve player = playerOf(8, {1, 2});
    const CompletionCurve curve = completionCurve(chances, PlayerPoint{8, 2});
    std::string out;
    appendCompletionChart(out, "P", playerAgainstCurve(curve, player), 40);
    const std::vector<std::string> expected = {
        "P",
        "2 |       ##############################",
        "  |       :::::*************************",
        "  |       *****:::::::::",
        "  |       ::::::::::::::",
        "  |       ::::::::::::::",
        "1 |   ####::::::::::::::",
        "  |",
        "  |",
        "  |",
        "  |",
        "0 |###",
        "  +-------------------------------------",
        "   0                 4                 8",
        std::string(text::cp932<u8"# あなた　* 期待値　: 10～90 %の帯">),
        std::string(text::cp932<u8"縦：持っている種類　横：開封したパック数">),
    };
    std::string expectedText;
    for (const std::string& line : expected) {
        expectedText += line + "\n";
    }
    expectedText += text::cp932<u8"あなたは帯の中（50 パーセンタイル）\n">;
    EXPECT_EQ(out, expectedText);
}

TEST(CompletionChart, SaysWhetherThePlayerIsAboveInsideOrBelowTheBand) {
    // Eight kinds of 1/8 in one slot: after 4 packs, 2 kinds or fewer with 400/4096 and 4 with
    // 1680/4096, so the band is 3 to 4 kinds.
    const std::vector<std::vector<int>> chances = {std::vector<int>(8, packs::kDrawValueCount / 8)};
    struct Case {
        std::vector<std::uint64_t> newKindAt;
        std::string_view standing;
    };
    const Case cases[] = {
        {{1}, text::cp932<u8"あなたは帯より下（0 パーセンタイル）">},
        {{1, 2, 3}, text::cp932<u8"あなたは帯の中（">},
        {{1, 2, 3, 4}, text::cp932<u8"あなたは帯の中（">},
        // Four packs cannot bring more than four kinds; a record that says more was edited.
        {{1, 2, 3, 4, 4, 4}, text::cp932<u8"あなたは帯より上（100 パーセンタイル）">},
    };
    for (const Case& testCase : cases) {
        const PlayerCurve player = playerOf(4, testCase.newKindAt);
        const auto kinds = static_cast<int>(player.newKindAt.size());
        const CompletionCurve curve = completionCurve(chances, PlayerPoint{4, kinds});
        std::string out;
        appendCompletionChart(out, "P", playerAgainstCurve(curve, player), 80);
        const std::vector<std::string> lines = linesOf(out);
        EXPECT_EQ(lines.back().substr(0, testCase.standing.size()), testCase.standing) << kinds;
    }
}

}  // namespace
}  // namespace karunemo::tally
