// Reading a record: cutting it into lines, knowing each line, and counting what it says.
#include "tally/stats/record_tally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packs/draw_odds.h"
#include "tally/record/line_splitter.h"
#include "tally/record/record_line_decoding.h"
#include "tally/record/record_vocabulary.h"
#include "tally/record_fixture.h"

namespace karunemo::tally {
namespace {

using testing::kFixtureLines;
using testing::kStart;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;

const RecordVocabulary& vocabulary() {
    return RecordVocabulary::ofCatalogue();
}

// The card of `name` in slot `slot` (from 1) of the pack with menu number `menuNumber`.
std::size_t cardOf(int menuNumber, std::size_t slot, std::string_view name) {
    const std::size_t pack = static_cast<std::size_t>(menuNumber - 1);
    const std::span<const Card> cards = vocabulary().slotCards(pack, slot - 1);
    for (std::size_t index = 0; index < cards.size(); ++index) {
        if (cards[index].name == name) {
            return vocabulary().firstCardOfSlot(pack, slot - 1) + index;
        }
    }
    ADD_FAILURE() << "no such card";
    return 0;
}

std::size_t nameIdOf(std::string_view name) {
    return vocabulary().nameIdOf(name).value();
}

TEST(RecordVocabulary, KnowsEachPacksKindsAsDistinctNames) {
    // The test pack's kinds are its slot and number pairs; pack 4 lists 精神操作 twice.
    const std::vector<std::size_t> kinds = {160, 27, 45, 44};
    for (std::size_t pack = 0; pack < kinds.size(); ++pack) {
        EXPECT_EQ(vocabulary().kindsOfPack(pack).size(), kinds[pack]) << "pack " << pack + 1;
    }
    const Card& mindControl = vocabulary().cards()[cardOf(4, 5, cp932<u8"精神操作">)];
    EXPECT_EQ(mindControl.entries, (std::vector<int>{3, 7}));
    EXPECT_EQ(mindControl.chances, 2 * packs::kDrawValueCount / 8);
    // クリッター is one name standing in two packs.
    EXPECT_EQ(vocabulary().cardsNamed(nameIdOf(cp932<u8"クリッター">)).size(), 2u);
    EXPECT_EQ(vocabulary().cards()[cardOf(1, 5, cp932<u8"スロット５ = 48">)].chances, 410);
    EXPECT_EQ(vocabulary().cards()[cardOf(1, 5, cp932<u8"スロット５ = 49">)].chances, 409);
}

TEST(RecordVocabulary, EverySlotsChancesAddUpToAllGeneratorValues) {
    for (std::size_t pack = 0; pack < vocabulary().packs().size(); ++pack) {
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            int chances = 0;
            for (const Card& card : vocabulary().slotCards(pack, slot)) {
                chances += card.chances;
            }
            EXPECT_EQ(chances, packs::kDrawValueCount) << pack + 1 << "/" << slot + 1;
        }
    }
}

TEST(RecordVocabulary, FindsEveryResultLineAsItsOwnName) {
    for (const Card& card : vocabulary().cards()) {
        EXPECT_EQ(vocabulary().nameIdOf(card.name), card.nameId);
        EXPECT_EQ(vocabulary().nameIdOf(std::string(card.name) + "\r"), std::nullopt);
    }
}

TEST(RecordVocabulary, LinesNoPackWritesAreUnknown) {
    for (std::string_view line :
         {cp932<u8"地霊使いアウス ">, cp932<u8"スロット１ = 21">, cp932<u8"スロット１ = 07">,
          cp932<u8"スロット５ = 0">, cp932<u8"パックtest1">, std::string_view(""),
          // The length and the first and last eight bytes of a name, another character between.
          cp932<u8"Ｎｏ.３９ 布望皇ホープ">, cp932<u8"ＢＦ－精鋭のゾピュロス">}) {
        EXPECT_FALSE(vocabulary().nameIdOf(line).has_value());
    }
    // And in both forms, as the tally knows lines.
    const RecordLineDecoder& decoder = RecordLineDecoder::ofCatalogue();
    EXPECT_EQ(decoder.decode(cp932<u8"Ｎｏ.３９ 布望皇ホープ">).kind, LineKind::Unknown);
    EXPECT_EQ(decoder.decode(cp932<u8"Ｎｏ.３９ 希望皇ホープ">).kind, LineKind::Result);
    EXPECT_EQ(decoder
                  .decode("\xEF\xBC\xAE\xEF\xBD\x8F.\xEF\xBC\x93\xEF\xBC\x99 \xE5\xB8\x8C"
                          "\xE6\x9C\x9B\xE7\x9A\x87\xE3\x83\x9B\xE3\x83\xBC\xE3\x83\x97")
                  .utf8,
              true);  // Ｎｏ.３９ 希望皇ホープ in UTF-8
}

struct SplitCase {
    const char* what;
    std::string record;
    std::vector<std::string> lines;
};

TEST(LineSplitter, CutsLinesAtEveryLineEndAnEditorWritesWhateverThePieces) {
    const std::vector<SplitCase> cases = {
        {"CR LF", "a\r\nbc\r\n\r\nd\r\n", {"a", "bc", "", "d"}},
        {"LF alone", "a\nbc\n\nd\n", {"a", "bc", "", "d"}},
        {"mixed", "a\r\nbc\nd\r\n", {"a", "bc", "d"}},
        {"no line end at the end", "a\r\nbc", {"a", "bc"}},
        {"a last CR without LF", "a\r\nbc\r", {"a", "bc"}},
        {"CR alone", "a\rbc\r\rd\r", {"a", "bc", "", "d"}},
        {"CR CR LF, as an editor re-saves CR LF", "a\r\r\nbc\r\r\n\r\r\nd", {"a", "bc", "", "d"}},
        {"CR CR before a line is an empty line", "a\r\rb\r\r", {"a", "", "b", ""}},
        {"a CR ends a line also inside LF lines", "a\rb\nc\n", {"a", "b", "c"}},
        {"empty", "", {}},
        {"one line end", "\r\n", {""}},
    };
    for (const SplitCase& split : cases) {
        for (std::size_t pieceSize : {1, 2, 3, 5, 4096}) {
            SCOPED_TRACE(std::string(split.what) + ", pieces of " + std::to_string(pieceSize));
            LineSplitter splitter;
            std::vector<std::string> lines;
            std::uint64_t expectedNumber = 1;
            const auto onLine = [&](const Line& line) {
                EXPECT_FALSE(line.cut);
                EXPECT_EQ(line.number, expectedNumber++);
                lines.emplace_back(line.text);
            };
            for (std::size_t start = 0; start < split.record.size(); start += pieceSize) {
                splitter.feed(std::string_view(split.record).substr(start, pieceSize), onLine);
            }
            splitter.finish(onLine);
            EXPECT_EQ(lines, split.lines);
        }
    }
}

TEST(LineSplitter, KeepsOnlyTheStartOfAnOverlongLine) {
    const std::string longest(LineSplitter::kKeptBytes, 'x');
    const std::string record =
        longest + "\r\n" + longest + "y\r\n" + std::string(100000, 'z') + "\r\nlast";
    for (std::size_t pieceSize : {1, 7, 300, 1 << 20}) {
        SCOPED_TRACE(pieceSize);
        LineSplitter splitter;
        std::vector<Line> lines;
        std::vector<std::string> texts;
        const auto onLine = [&](const Line& line) {
            lines.push_back(line);
            texts.emplace_back(line.text);
        };
        for (std::size_t start = 0; start < record.size(); start += pieceSize) {
            splitter.feed(std::string_view(record).substr(start, pieceSize), onLine);
        }
        splitter.finish(onLine);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(texts[0], longest);
        EXPECT_FALSE(lines[0].cut);
        EXPECT_EQ(texts[1], longest);
        EXPECT_TRUE(lines[1].cut);
        EXPECT_EQ(texts[2], std::string(LineSplitter::kKeptBytes, 'z'));
        EXPECT_TRUE(lines[2].cut);
        EXPECT_EQ(texts[3], "last");
        EXPECT_EQ(lines[3].number, 4u);
    }
}

TEST(RecordTally, CountsRunsLinesAndCopiesOfTheFixture) {
    for (std::string_view lineEnd : {"\r\n", "\n"}) {
        for (std::size_t pieceSize : {1, 3, 4096}) {
            SCOPED_TRACE(std::to_string(lineEnd.size()) + " " + std::to_string(pieceSize));
            const RecordTally tally = tallyOf(recordOf(kFixtureLines, lineEnd), pieceSize);
            EXPECT_EQ(tally.runsStarted(), 2u);
            EXPECT_EQ(tally.runsEnded(), 1u);
            EXPECT_EQ(tally.resultLines(), 30u);
            EXPECT_EQ(tally.unknownLineCount(), 0u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(2, 1, cp932<u8"地霊使いアウス">)), 2u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(2, 5, cp932<u8"ギゴバイト">)), 1u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(4, 5, cp932<u8"精神操作">)), 2u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(1, 5, cp932<u8"スロット５ = 57">)), 1u);
            EXPECT_EQ(tally.drawsOfSlot(1, 0), 2u);
            EXPECT_EQ(tally.drawsOfSlot(2, 2), 1u);
            EXPECT_EQ(tally.drawsOfSlot(3, 3), 2u);
            // Each クリッター goes to the pack its place in the five lines says.
            EXPECT_EQ(tally.copiesOfCard(cardOf(3, 3, cp932<u8"クリッター">)), 1u);
            EXPECT_EQ(tally.copiesOfCard(cardOf(4, 4, cp932<u8"クリッター">)), 1u);
            EXPECT_EQ(tally.copiesOfName(nameIdOf(cp932<u8"クリッター">)), 2u);
        }
    }
}

TEST(RecordTally, ANameInTwoPacksGoesByItsPlaceThenByTheLineBefore) {
    const std::string_view critter = cp932<u8"クリッター">;
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        int creditedPack;
    };
    const std::vector<Case> cases = {
        {"third line of a pack: pack 3's slot 3",
         {kStart, cp932<u8"グレンザウルス">, cp932<u8"ゴゴゴゴーレム">, critter},
         3},
        {"fourth line of a pack: pack 4's slot 4",
         {kStart, cp932<u8"ギガンテック・ファイター">, cp932<u8"ゾンビキャリア">,
          cp932<u8"バイス・ドラゴン">, critter},
         4},
        {"a marker starts the count again",
         {kStart, cp932<u8"グレンザウルス">, cp932<u8"ゴゴゴゴーレム">, kStart,
          cp932<u8"ギガンテック・ファイター">, cp932<u8"ゾンビキャリア">, critter},
         3},
        {"out of place after a pack 4 line", {kStart, cp932<u8"黄泉ガエル">, critter}, 4},
        {"out of place with nothing before it: the first pack in menu order", {kStart, critter}, 3},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const RecordTally tally = tallyOf(recordOf(testCase.lines));
        const std::size_t inPack3 = tally.copiesOfCard(cardOf(3, 3, critter));
        const std::size_t inPack4 = tally.copiesOfCard(cardOf(4, 4, critter));
        EXPECT_EQ(inPack3, testCase.creditedPack == 3 ? 1u : 0u);
        EXPECT_EQ(inPack4, testCase.creditedPack == 4 ? 1u : 0u);
    }
}

TEST(RecordTally, KeepsTheFirstUnknownLinesWithTheirNumbers) {
    std::vector<std::string_view> lines = {"", kStart, cp932<u8"地霊使いアウス">};
    const std::string longLine(1000, 'x');
    const std::vector<std::string_view> unknown = {cp932<u8"ブルーアイズ">,
                                                   cp932<u8"地霊使いアウス ">,
                                                   longLine,
                                                   "#",
                                                   cp932<u8"開封開始 ">,
                                                   "x",
                                                   "y"};
    lines.insert(lines.end(), unknown.begin(), unknown.end());
    const RecordTally tally = tallyOf(recordOf(lines));
    EXPECT_EQ(tally.resultLines(), 1u);
    EXPECT_EQ(tally.runsStarted(), 1u);
    EXPECT_EQ(tally.unknownLineCount(), 7u);
    ASSERT_EQ(tally.unknownLines().size(), RecordTally::kUnknownLinesKept);
    for (std::size_t index = 0; index < RecordTally::kUnknownLinesKept; ++index) {
        EXPECT_EQ(tally.unknownLines()[index].number, index + 4);
        EXPECT_EQ(tally.unknownLines()[index].cut, index == 2);
    }
    EXPECT_EQ(tally.unknownLines()[0].text, cp932<u8"ブルーアイズ">);
    EXPECT_EQ(tally.unknownLines()[2].text.size(), LineSplitter::kKeptBytes);
}

}  // namespace
}  // namespace karunemo::tally
