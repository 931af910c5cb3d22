// The CSV made from a tally: one row per card, and fields quoted where a spreadsheet needs it.
#include "tally/report/tally_csv.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "packs/pack_spec.h"
#include "support/menu_screen.h"
#include "tally/record_fixture.h"

namespace karunemo::tally {
namespace {

using testing::figuresOf;
using testing::kFixtureLines;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;

TEST(TallyCsv, WritesOneRowPerCardInUtf8WithAByteOrderMark) {
    // Every number of the test pack's slot 5 drawn once more than 409 times over: 32768 draws, so
    // the expected counts are the chances themselves, 410 for numbers 1 to 48 and 409 after.
    std::vector<std::string_view> lines(kFixtureLines);
    // The fixture already has one draw of this slot, number 57, which makes 32768 in all: 48 x 410
    // + 32 x 409. The other slots get no further draws, so スロット１ = 1 still expects one draw in
    // twenty, 0.0500.
    lines.insert(lines.end(), 32767, cp932<u8"スロット５ = 1">);
    const std::string csv = csvText(figuresOf(tallyOf(recordOf(lines))));

    EXPECT_TRUE(
        csv.starts_with(testing::asBytes(u8"\uFEFFパック,スロット,番号,名前,枚数,期待値\r\n"
                                         u8"1,1,1,スロット１ = 1,0,0.0500\r\n")))
        << csv;
    std::size_t rows = 0;
    // Stepping by 2 moves past the pair just found; without it the search would find the same one
    // forever.
    for (std::size_t end = csv.find("\r\n"); end != std::string::npos;
         end = csv.find("\r\n", end + 2)) {
        ++rows;
    }
    // The heading, then one row for each card of the four packs. The test pack gives 4 x 20 + 80 =
    // 160.
    EXPECT_EQ(rows, 1u + 160 + 27 + 45 + 44);
    EXPECT_EQ(csv.find('\n') - 1, csv.find('\r'));
    // The leading line break ties each match to the start of a row. Numbers 48 and 49 stand on
    // either side of the step from 410 to 409, and the rows with 0 copies show that cards not held
    // are written too.
    for (std::u8string_view row :
         {u8"\r\n1,5,1,スロット５ = 1,32767,410.0000\r\n",
          u8"\r\n1,5,48,スロット５ = 48,0,410.0000\r\n",
          u8"\r\n1,5,49,スロット５ = 49,0,409.0000\r\n",
          u8"\r\n1,5,57,スロット５ = 57,1,409.0000\r\n", u8"\r\n2,1,1,地霊使いアウス,2,0.3334\r\n",
          u8"\r\n3,3,2,クリッター,1,0.1111\r\n", u8"\r\n4,4,6,クリッター,1,0.2222\r\n",
          u8"\r\n4,5,3 7,精神操作,2,0.5000\r\n", u8"\r\n4,5,8,リミット・リバース,0,0.2500\r\n"}) {
        EXPECT_NE(csv.find(testing::asBytes(row)), std::string::npos) << testing::asBytes(row);
    }
    EXPECT_TRUE(csv.ends_with(testing::asBytes(u8"\r\n4,5,8,リミット・リバース,0,0.2500\r\n")));
}

TEST(TallyCsv, AFieldIsQuotedOnlyWhenItMustBe) {
    struct Case {
        std::string_view field;
        std::string_view written;
    };
    // A comma, a quote, a line feed or a carriage return each calls for quotes, and a quote inside
    // is doubled. An empty field stays empty, and full-width text alone needs no quotes.
    for (const Case& quoted : std::vector<Case>{
             {"Ｄ・ナポレオン", "Ｄ・ナポレオン"},
             {"", ""},
             {"a,b", "\"a,b\""},
             {"say \"hi\"", "\"say \"\"hi\"\"\""},
             {"two\nlines", "\"two\nlines\""},
             {"cr\r", "\"cr\r\""},
         }) {
        std::string out;
        appendCsvField(out, quoted.field);
        EXPECT_EQ(out, quoted.written);
    }
}

// A card whose name holds a comma and quotes keeps its row's six fields.
TEST(TallyCsv, ANameWithACommaOrAQuoteIsQuoted) {
    static constexpr std::array<std::string_view, 2> kNames = {cp932<u8"甲,乙">,
                                                               cp932<u8"「丙」\"丁\"">};
    // All five slots share the two names, so both awkward names occur in the first slot and in the
    // last.
    static constexpr packs::PackSpec kPack{
        7,
        cp932<u8"試し">,
        cp932<u8"試し\n">,
        {packs::namedSlot(kNames), packs::namedSlot(kNames), packs::namedSlot(kNames),
         packs::namedSlot(kNames), packs::namedSlot(kNames)},
    };
    const std::array<const packs::PackSpec*, 1> catalogue = {&kPack};
    const RecordVocabulary vocabulary(catalogue);
    // No record is read into this tally, so copies and expected counts are zero, yet the rows are
    // still written.
    const RecordTally tally(vocabulary);
    const std::string csv = csvText(collectionFigures(tally));
    EXPECT_NE(csv.find(testing::asBytes(u8"\r\n7,1,1,\"甲,乙\",0,0.0000\r\n")), std::string::npos)
        << csv;
    // The inner quotes are doubled and the whole name is wrapped in another pair, while the
    // brackets 「」 pass unchanged. Finding the two zeros right after the name shows that the later
    // fields stay in place.
    EXPECT_NE(csv.find(testing::asBytes(u8"\r\n7,5,2,\"「丙」\"\"丁\"\"\",0,0.0000\r\n")),
              std::string::npos)
        << csv;
}

}  // namespace
}  // namespace karunemo::tally
