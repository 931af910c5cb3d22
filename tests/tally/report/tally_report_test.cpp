// The report made from a tally: figures, completion, missing cards, counts and expected counts.
#include "tally/report/tally_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/menu_screen.h"
#include "tally/record_fixture.h"
#include "tally/report/number_format.h"
#include "tally/report/shown_text.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

using testing::kFixtureLines;
using testing::kStart;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;

const std::string_view kName = cp932<u8"シールド開封結果.txt">;

// The lines of `report` from the one that is `first` up to the next empty line.
std::string blockFrom(const std::string& report, std::string_view first) {
    const std::size_t start = report.find(std::string(first) + "\n");
    if (start == std::string::npos) {
        return "(not found)";
    }
    const std::size_t end = report.find("\n\n", start);
    return report.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

TEST(TallyReport, ShowsTheRecordsFiguresAndEachPacksCompletionAndMissingCards) {
    const std::string report = reportText(tallyOf(recordOf(kFixtureLines)), kName, false);
    EXPECT_TRUE(report.starts_with(cp932<u8"記録：シールド開封結果.txt\n"
                                         u8"起動（開封開始）：2回\n"
                                         u8"終了（開封ここまで）：1回\n"
                                         u8"結果の行：30行\n"
                                         u8"\n">))
        << report;
    // Seven of 27, in slot order; a card owned twice is owned once.
    EXPECT_EQ(
        blockFrom(report, cp932<u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-">),
        cp932<u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n"
              u8"  所持 7／27種  ■■■■■□□□□□□□□□□□□□□□  25％\n"
              u8"  まだ持っていないカード：20種\n"
              u8"    スロット１  水霊使いエリア\n"
              u8"    スロット１  火霊使いヒータ\n"
              u8"    スロット１  風霊使いウィン\n"
              u8"    スロット１  闇霊使いダルク\n"
              u8"    スロット１  光霊使いライナ\n"
              u8"    スロット２  憑依装着－ヒータ\n"
              u8"    スロット２  憑依装着－ウィン\n"
              u8"    スロット２  憑依装着－ダルク\n"
              u8"    スロット３  逆巻くエリア\n"
              u8"    スロット３  燃え盛るヒータ\n"
              u8"    スロット３  吹き荒れるウィン\n"
              u8"    スロット４  水霊術－「葵」\n"
              u8"    スロット４  火霊術－「紅」\n"
              u8"    スロット４  風霊術－「雅」\n"
              u8"    スロット４  闇霊術－「欲」\n"
              u8"    スロット４  光霊術－「聖」\n"
              u8"    スロット５  きつね火\n"
              u8"    スロット５  プチリュウ\n"
              u8"    スロット５  Ｄ・ナポレオン\n"
              u8"    スロット５  ハッピー・ラヴァー\n"
              u8"  次の1パックで持っていない種類が出る確率：99.9％\n"
              u8"  全種類がそろうまでに見込まれるパック数：あと19.3パック\n"
              u8"  全種類がそろう確率：あと18パックで50％以上、あと28パックで90％以上\n">);
    // The test pack's missing numbers run together as ranges.
    EXPECT_EQ(blockFrom(report, cp932<u8"１：テスト用パック　test1（使用できません）">),
              cp932<u8"１：テスト用パック　test1（使用できません）\n"
                    u8"  所持 5／160種  □□□□□□□□□□□□□□□□□□□□  3％\n"
                    u8"  まだ持っていないカード：155種\n"
                    u8"    スロット１ = 1～6, 8～20\n"
                    u8"    スロット２ = 1～10, 12～20\n"
                    u8"    スロット３ = 1～2, 4～20\n"
                    u8"    スロット４ = 1～10, 12～20\n"
                    u8"    スロット５ = 1～56, 58～80\n"
                    u8"  次の1パックで持っていない種類が出る確率：99.9％\n"
                    u8"  全種類がそろうまでに見込まれるパック数：あと396.2パック\n"
                    u8"  全種類がそろう確率：あと379パックで50％以上、あと527パックで90％以上\n">);
    const std::string pack4 = blockFrom(report, cp932<u8"４：-おい、シンクロしろよ-">);
    EXPECT_NE(pack4.find(cp932<u8"  所持 6／44種  ">), std::string::npos) << pack4;
    EXPECT_EQ(pack4.find(cp932<u8"精神操作">), std::string::npos) << pack4;
    EXPECT_EQ(pack4.find(cp932<u8"クリッター">), std::string::npos) << pack4;
    EXPECT_EQ(report.find(cp932<u8"不明な行">), std::string::npos);
    EXPECT_EQ(report.find(cp932<u8"期待値">), std::string::npos);
}

TEST(TallyReport, ACardIsOwnedWhicheverPackItCameFrom) {
    // クリッター drawn from pack 3 only is owned for pack 4 too.
    const std::string report =
        reportText(tallyOf(recordOf({kStart, cp932<u8"グレンザウルス">, cp932<u8"ゴゴゴゴーレム">,
                                     cp932<u8"クリッター">})),
                   kName, false);
    const std::string pack4 = blockFrom(report, cp932<u8"４：-おい、シンクロしろよ-">);
    EXPECT_NE(pack4.find(cp932<u8"  所持 1／44種  ">), std::string::npos) << pack4;
    EXPECT_EQ(pack4.find(cp932<u8"クリッター">), std::string::npos) << pack4;
}

TEST(TallyReport, AnEmptyRecordOwnsNothingAndAFullOneIsComplete) {
    const std::string empty = reportText(tallyOf(""), kName, false);
    EXPECT_TRUE(empty.starts_with(cp932<u8"記録：シールド開封結果.txt\n起動（開封開始）：0回\n"
                                        u8"終了（開封ここまで）：0回\n結果の行：0行\n\n">));
    EXPECT_NE(empty.find(cp932<u8"  所持 0／45種  □□□□□□□□□□□□□□□□□□□□  0％\n"
                               u8"  まだ持っていないカード：45種\n"
                               u8"    スロット１  Ｎｏ.３９ 希望皇ホープ\n">),
              std::string::npos);

    std::vector<std::string_view> everyCard;
    for (const Card& card : RecordVocabulary::ofCatalogue().cards()) {
        everyCard.push_back(card.name);
    }
    const std::string full = reportText(tallyOf(recordOf(everyCard)), kName, false);
    EXPECT_EQ(
        blockFrom(full, cp932<u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-">),
        cp932<u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n"
              u8"  所持 27／27種  ■■■■■■■■■■■■■■■■■■■■  100％\n"
              u8"  コンプリート！\n">);
    EXPECT_EQ(full.find(cp932<u8"まだ持っていない">), std::string::npos);
}

TEST(TallyReport, ListsTheFirstUnknownLinesMadeSafeToShow) {
    const std::string longLine = std::string(cp932<u8"あ">) + std::string(200, 'x');
    const std::string report =
        reportText(tallyOf(recordOf({kStart, cp932<u8"ブルーアイズ">, "tab\there\x1B[2J", longLine,
                                     "a", "b", "c", "d"})),
                   kName, false);
    const std::string expected = std::string(cp932<u8"不明な行：7行\n"
                                                   u8"  2行目：ブルーアイズ\n"
                                                   u8"  3行目：tab?here?[2J\n"
                                                   u8"  4行目：あ">) +
                                 std::string(78, 'x') +
                                 std::string(cp932<u8"……\n"
                                                   u8"  5行目：a\n"
                                                   u8"  6行目：b\n"
                                                   u8"  ……ほか2行\n">);
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

// A lead byte of code page 932 pairs only with a trail byte: a control byte after it is shown as
// "?" like any other, and so is the lead byte left alone.
TEST(ShownText, NoControlByteGetsThroughWhereverItStands) {
    struct Case {
        const char* what;
        std::string line;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"escape and bell", "a\x1B[31mb\x07", "a?[31mb?"},
        {"escape after a lead byte", "\x81\x1B[2J", "??[2J"},
        {"delete after a lead byte", "\x82\x7F", "??"},
        {"a lead byte at the end", "a\x88", "a?"},
        {"a pair stays", std::string(cp932<u8"あ">) + "\x81\x40", std::string(cp932<u8"あ　">)},
        {"half-width katakana stays, bytes that start nothing do not", "\xB1\x80\xA0\xFD",
         "\xB1???"},
    };
    // A line an editor wrote in UTF-8 is shown as it reads, its control bytes made harmless too.
    std::string shownUtf8;
    appendShownLine(shownUtf8, "\xE3\x83\x96\xE3\x83\xAB\x1B[0m", false);  // ブル, then ESC
    EXPECT_EQ(shownUtf8, std::string(cp932<u8"ブル">) + "?[0m\n");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        std::string shown;
        appendShownText(shown, testCase.line);
        EXPECT_EQ(shown, testCase.shown);
        shown.clear();
        appendShownLine(shown, testCase.line, false);
        EXPECT_EQ(shown, testCase.shown + "\n");
    }
}

TEST(TallyReport, CountsShowEachCardsCopiesBesideWhatItsChancePredicts) {
    const std::string report = reportText(tallyOf(recordOf(kFixtureLines)), kName, true);
    const std::string pack4 = blockFrom(report, cp932<u8"４：-おい、シンクロしろよ-">);
    // Two draws of slot 5: 精神操作 has 2 chances in 8, so 0.5 copies are expected, shown with
    // two digits like every other; 40 draws bring the other cards' 1 in 8 to 5 expected copies.
    EXPECT_NE(pack4.find(cp932<u8"    スロット５：抽選2回\n"
                               u8"      抽選が少なくて偏りを判断できません（期待値が5に満たない"
                               u8"カードがあります。あと38パックで判断できます）\n"
                               u8"        番号      枚数    期待値  カード\n"
                               u8"           1         0      0.25  スケープ・ゴート\n"
                               u8"           2         0      0.25  終焉の焔\n"
                               u8"         3,7         2      0.50  精神操作\n">),
              std::string::npos)
        << pack4;
    const std::string testPack =
        blockFrom(report, cp932<u8"１：テスト用パック　test1（使用できません）">);
    EXPECT_NE(testPack.find(cp932<u8"    スロット５：抽選1回\n">), std::string::npos);
    // One draw of 409 chances in 32768: a small count that must not read 0.0.
    EXPECT_NE(testPack.find(cp932<u8"          57         1     0.012  スロット５ = 57\n">),
              std::string::npos);
}

TEST(NumberFormat, ExpectedCountsInTheReportKeepTwoSignificantDigits) {
    struct Case {
        std::uint64_t draws;
        int chances;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, 410, "0.0"},           {1, 409, "0.012"},  {1, 8192, "0.25"},  {1, 16384, "0.50"},
        {2, 16384, "1.0"},         {3, 16384, "1.5"},  {1, 1, "0.000031"}, {40, 409, "0.50"},
        {1000000, 410, "12512.2"}, {800, 410, "10.0"},
    };
    for (const Case& testCase : cases) {
        std::string text;
        appendExpectedToTwoDigits(text, testCase.draws, testCase.chances);
        EXPECT_EQ(text, testCase.text) << testCase.draws << " x " << testCase.chances;
    }
}

TEST(NumberFormat, ExpectedCountsRoundHalfUp) {
    struct Case {
        std::uint64_t draws;
        int chances;
        int decimals;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, 410, 1, "0.0"},
        {1, 16384, 0, "1"},
        {3, 16384, 0, "2"},
        {1, 8192, 1, "0.3"},
        {1, 32767, 4, "1.0000"},
        {1, 3277, 4, "0.1000"},
        {1000000, 410, 4, "12512.2070"},
        {1, 1, 4, "0.0000"},
    };
    for (const Case& testCase : cases) {
        std::string text;
        appendExpected(text, testCase.draws, testCase.chances, testCase.decimals);
        EXPECT_EQ(text, testCase.text) << testCase.draws << " x " << testCase.chances;
    }
}

}  // namespace
}  // namespace karunemo::tally
