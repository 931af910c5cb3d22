// Reading a deck list: each way a line may give a card and its copies, the lines skipped, the
// faults, and the encodings a list may come in.
#include "tally/record/deck_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/pieces.h"
#include "tally/record_fixture.h"
#include "text/cp932_literal.h"
#include "text/utf8_bytes.h"
#include "text/utf8_to_cp932.h"

namespace karunemo::tally {
namespace {

using text::cp932;

const DeckNames& names() {
    return DeckNames::ofCatalogue();
}

std::string cp932Of(std::u8string_view utf8) {
    std::string cp932Text;
    text::appendCp932FromUtf8(utf8, cp932Text);
    return cp932Text;
}

DeckList listOf(std::u8string_view line) {
    DeckList list;
    readDeckLine(line, 7, names(), list);
    return list;
}

// A name typed in half-width letters must not become another card's name.
TEST(DeckList, TheFoldedNamesOfTheCatalogueStayDistinct) {
    const std::set<std::u8string_view> folded(names().foldedNames().begin(),
                                              names().foldedNames().end());
    EXPECT_EQ(folded.size(), RecordVocabulary::ofCatalogue().nameCount());
}

TEST(DeckList, FoldingMakesWidthsCaseAndDashesOne) {
    EXPECT_EQ(text::asBytes(foldedName(u8"ＢＦ－疾風のゲイル")),
              text::asBytes(u8"bf-疾風のゲイル"));
    EXPECT_EQ(text::asBytes(foldedName(u8"Ｎｏ.３９\u3000希望皇ホープ")),
              text::asBytes(u8"no.39 希望皇ホープ"));
    EXPECT_EQ(text::asBytes(foldedName(u8"A\u2212B\u2010C\u2011D\u2012E\u2013F\u2014")),
              text::asBytes(u8"a-b-c-d-e-f\u2014"));
    EXPECT_EQ(text::asBytes(foldedName(u8"\uFF01\uFF5E\uFF5F")), text::asBytes(u8"!~\uFF5F"));
}

TEST(DeckList, EachLineFormGivesItsCardAndItsCopies) {
    struct Case {
        std::u8string_view line;
        std::u8string_view card;  // the card's own name
        unsigned copies;
    };
    const Case cases[] = {
        {u8"死者蘇生", u8"死者蘇生", 1},
        {u8"  死者蘇生\t", u8"死者蘇生", 1},
        {u8"3 死者蘇生", u8"死者蘇生", 3},
        {u8"3x 死者蘇生", u8"死者蘇生", 3},
        {u8"3X死者蘇生", u8"死者蘇生", 3},
        {u8"3枚 死者蘇生", u8"死者蘇生", 3},
        {u8"３枚　死者蘇生", u8"死者蘇生", 3},
        {u8"死者蘇生 3", u8"死者蘇生", 3},
        {u8"死者蘇生 ×3", u8"死者蘇生", 3},
        {u8"死者蘇生×3", u8"死者蘇生", 3},
        {u8"死者蘇生 x3", u8"死者蘇生", 3},
        {u8"死者蘇生 *3", u8"死者蘇生", 3},
        {u8"死者蘇生 ＊３", u8"死者蘇生", 3},
        {u8"死者蘇生 3枚", u8"死者蘇生", 3},
        {u8"死者蘇生　２枚", u8"死者蘇生", 2},
        {u8"１２ 死者蘇生", u8"死者蘇生", 12},
        {u8"99 死者蘇生", u8"死者蘇生", 99},
        {u8"007 死者蘇生", u8"死者蘇生", 7},
        // Half-width letters and digits, another case, and "-" or "−" for "－".
        {u8"No.39 希望皇ホープ", u8"Ｎｏ.３９ 希望皇ホープ", 1},
        {u8"2 no.39　希望皇ホープ", u8"Ｎｏ.３９ 希望皇ホープ", 2},
        {u8"bf-疾風のゲイル x2", u8"ＢＦ－疾風のゲイル", 2},
        {u8"ＢＦ−疾風のゲイル", u8"ＢＦ－疾風のゲイル", 1},
        // A name that ends in a number is the card as a whole before its number is a count.
        {u8"スロット５ = 48", u8"スロット５ = 48", 1},
        {u8"スロット5 = 48 2", u8"スロット５ = 48", 2},
        {u8"2 スロット５ = 48", u8"スロット５ = 48", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(text::asBytes(test.line));
        const DeckList list = listOf(test.line);
        ASSERT_EQ(list.fault, DeckListFault::None);
        ASSERT_EQ(list.lines.size(), 1u);
        ASSERT_TRUE(list.lines[0].nameId.has_value());
        EXPECT_EQ(*list.lines[0].nameId, testing::nameIdOf(cp932Of(test.card)));
        EXPECT_EQ(list.lines[0].copies, test.copies);
        EXPECT_EQ(list.lines[0].line, 7u);
    }
}

// A name no pack holds is kept as it was typed, its count taken off.
TEST(DeckList, ANameNoPackHoldsIsKeptAsTyped) {
    struct Case {
        std::u8string_view line;
        std::u8string_view typed;
        unsigned copies;
    };
    const Case cases[] = {
        {u8"ブラックマジシャン", u8"ブラックマジシャン", 1},
        {u8"２×　Ｂｌａｃｋ", u8"２×　Ｂｌａｃｋ", 1},
        {u8"Ｂｌａｃｋ　×２", u8"Ｂｌａｃｋ", 2},
        {u8"3 名前 2", u8"名前 2", 3},
        // A number against the name is part of it.
        {u8"死者蘇生3", u8"死者蘇生3", 1},
        {u8"3死者蘇生", u8"3死者蘇生", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(text::asBytes(test.line));
        const DeckList list = listOf(test.line);
        ASSERT_EQ(list.lines.size(), 1u);
        EXPECT_FALSE(list.lines[0].nameId.has_value());
        EXPECT_EQ(text::asBytes(list.lines[0].typedName), text::asBytes(test.typed));
        EXPECT_EQ(list.lines[0].copies, test.copies);
    }
}

TEST(DeckList, CommentsPackTitlesAndBlankLinesAreSkipped) {
    for (const std::u8string_view line :
         {std::u8string_view(u8""), std::u8string_view(u8" \t　"),
          std::u8string_view(u8"# 3 死者蘇生"),
          std::u8string_view(u8"＃ 記録：シールド開封結果.txt　全2回"),
          std::u8string_view(u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-"),
          std::u8string_view(u8"1：テスト用パック　test1（使用できません）")}) {
        SCOPED_TRACE(text::asBytes(line));
        const DeckList list = listOf(line);
        EXPECT_EQ(list.fault, DeckListFault::None);
        EXPECT_TRUE(list.lines.empty());
    }
}

TEST(DeckList, ACountWithoutANameOrOutOfRangeIsAFaultOfItsLine) {
    struct Case {
        std::u8string_view line;
        DeckListFault fault;
    };
    const Case cases[] = {
        {u8"3", DeckListFault::CountWithoutName},
        {u8"３", DeckListFault::CountWithoutName},
        {u8"3x", DeckListFault::CountWithoutName},
        {u8"3枚", DeckListFault::CountWithoutName},
        {u8"×3", DeckListFault::CountWithoutName},
        {u8"0 死者蘇生", DeckListFault::CountOutOfRange},
        {u8"死者蘇生 ×0", DeckListFault::CountOutOfRange},
        {u8"100 死者蘇生", DeckListFault::CountOutOfRange},
        {u8"死者蘇生 99999999999999999999999", DeckListFault::CountOutOfRange},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(text::asBytes(test.line));
        const DeckList list = listOf(test.line);
        EXPECT_EQ(list.fault, test.fault);
        EXPECT_EQ(list.faultLine, 7u);
        EXPECT_TRUE(list.lines.empty());
    }
}

// The same list in each encoding, handed over a byte at a time, and the lines numbered as an
// editor numbers them.
TEST(DeckList, AListIsReadInEachEncodingOfARecord) {
    const std::u8string utf8 = u8"# デッキ\r\n3 死者蘇生\r\n\r\nクリッター ×2\n";
    const std::string cp932Text = cp932Of(utf8);
    const std::vector<std::string> encodings = {
        std::string(text::asBytes(utf8)),
        "\xEF\xBB\xBF" + std::string(text::asBytes(utf8)),
        cp932Text,
        testing::utf16Of(cp932Text, false),
        testing::utf16Of(cp932Text, true),
    };
    for (std::size_t encoding = 0; encoding < encodings.size(); ++encoding) {
        SCOPED_TRACE(encoding);
        DeckListReader reader(names());
        testing::piecesOf(encodings[encoding],
                          1)([&](std::string_view piece) { reader.feed(piece); });
        const DeckList list = reader.finish();
        ASSERT_EQ(list.lines.size(), 2u);
        EXPECT_EQ(list.lines[0].nameId, testing::nameIdOf(cp932<u8"死者蘇生">));
        EXPECT_EQ(list.lines[0].line, 2u);
        EXPECT_EQ(list.lines[0].copies, 3u);
        EXPECT_EQ(list.lines[1].nameId, testing::nameIdOf(cp932<u8"クリッター">));
        EXPECT_EQ(list.lines[1].line, 4u);
        EXPECT_EQ(list.lines[1].copies, 2u);
    }
}

// The first fault ends the reading: the lines after it are not read.
TEST(DeckList, TheFirstFaultIsTheOneTold) {
    DeckListReader reader(names());
    reader.feed("死者蘇生\n0 死者蘇生\n3\n");
    const DeckList list = reader.finish();
    EXPECT_EQ(list.fault, DeckListFault::CountOutOfRange);
    EXPECT_EQ(list.faultLine, 2u);
}

}  // namespace
}  // namespace karunemo::tally
