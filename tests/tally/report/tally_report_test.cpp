// The report made from a tally: figures, completion, missing cards, counts and expected counts.
#include "tally/report/tally_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/menu_screen.h"
#include "tally/record_fixture.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

using testing::figuresOf;
using testing::kFixtureLines;
using testing::kPack2Lines;
using testing::kStart;
using testing::recordOf;
using testing::tallyOf;
using text::cp932;

// The opening line the program hands the report.
const std::string_view kName = cp932<u8"記録：シールド開封結果.txt\n">;

// The lines of `report` from the one that is `first` up to the next empty line.
std::string blockFrom(const std::string& report, std::string_view first) {
    const std::size_t start = report.find(std::string(first) + "\n");
    if (start == std::string::npos) {
        // Text that no report holds, so a comparison with a whole block fails visibly. A test that
        // only checks what a block lacks must first check something it has, or this text would
        // satisfy it.
        return "(not found)";
    }
    // The block keeps the newline of its last line and drops the empty line after it, hence the +
    // 1. The last block of a report may have no empty line after it and then runs to the end.
    const std::size_t end = report.find("\n\n", start);
    return report.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

// Percentages and bars round down: 7 of 27 is 25.9 % and 5.2 of 20 squares, shown as 25 % and 5
// squares, and 5 of 160 fills no square at all. The missing counts are the rest of the kinds, 27 -
// 7 = 20 and 160 - 5 = 155.
TEST(TallyReport, ShowsTheRecordsFiguresAndEachPacksCompletionAndMissingCards) {
    const std::string report =
        reportText(figuresOf(tallyOf(recordOf(kFixtureLines))), kName, false);
    EXPECT_TRUE(report.starts_with(cp932<u8"記録：シールド開封結果.txt\n"
                                         u8"起動（開封開始）：2回\n"
                                         u8"終了（開封ここまで）：1回\n"
                                         u8"結果の行：30行\n"
                                         u8"\n">))
        << report;
    // Saved again as UTF-16 and appended to by karunemo: the lines of each form are counted.
    const std::string appended = recordOf({"", kStart, cp932<u8"地霊使いアウス">});
    // The appended lines add one start (2 to 3) and one card (30 to 31) but no end. Only the part
    // saved again counts as UTF-16: its 2 starts, 1 end and 30 cards make the 33 lines.
    EXPECT_TRUE(
        reportText(figuresOf(tallyOf(testing::utf16Of(recordOf(kFixtureLines), false) + appended)),
                   kName, false)
            .starts_with(cp932<u8"記録：シールド開封結果.txt\n"
                               u8"起動（開封開始）：3回\n"
                               u8"終了（開封ここまで）：1回\n"
                               u8"結果の行：31行\n"
                               u8"UTF-16 の行：33行\n"
                               u8"\n">));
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
    // This also proves that the block was found, which the two checks for absent names below rely
    // on.
    EXPECT_NE(pack4.find(cp932<u8"  所持 6／44種  ">), std::string::npos) << pack4;
    EXPECT_EQ(pack4.find(cp932<u8"精神操作">), std::string::npos) << pack4;
    EXPECT_EQ(pack4.find(cp932<u8"クリッター">), std::string::npos) << pack4;
    // Both sections are left out entirely when they have nothing to show: the fixture has no
    // unknown line, and the false given to reportText leaves out the counts, the only place where
    // 期待値 appears.
    EXPECT_EQ(report.find(cp932<u8"不明な行">), std::string::npos);
    EXPECT_EQ(report.find(cp932<u8"期待値">), std::string::npos);
}

TEST(TallyReport, ACardIsOwnedWhicheverPackItCameFrom) {
    // クリッター drawn from pack 3 only is owned for pack 4 too, which is shown in full.
    const std::string report =
        reportText(figuresOf(tallyOf(recordOf({kStart, cp932<u8"グレンザウルス">,
                                               cp932<u8"ゴゴゴゴーレム">, cp932<u8"クリッター">}))),
                   kName, false, PacksInFull::Every);
    // The heading is found only because every pack is asked for in full; a pack never opened
    // otherwise gets a single 未開封 line, which blockFrom does not match.
    const std::string pack4 = blockFrom(report, cp932<u8"４：-おい、シンクロしろよ-">);
    // The one kind owned is クリッター, so ownership goes by the card's name and not by the pack whose
    // lines brought it.
    EXPECT_NE(pack4.find(cp932<u8"  所持 1／44種  ">), std::string::npos) << pack4;
    EXPECT_EQ(pack4.find(cp932<u8"クリッター">), std::string::npos) << pack4;
}

TEST(TallyReport, AnEmptyRecordOwnsNothingAndAFullOneIsComplete) {
    // With nothing opened each pack would shrink to one line, so the full form is needed to see
    // the 0 % figures.
    const std::string empty = reportText(figuresOf(tallyOf("")), kName, false, PacksInFull::Every);
    EXPECT_TRUE(empty.starts_with(cp932<u8"記録：シールド開封結果.txt\n起動（開封開始）：0回\n"
                                        u8"終了（開封ここまで）：0回\n結果の行：0行\n\n">));
    EXPECT_NE(empty.find(cp932<u8"  所持 0／45種  □□□□□□□□□□□□□□□□□□□□  0％\n"
                               u8"  まだ持っていないカード：45種\n"
                               u8"    スロット１  Ｎｏ.３９ 希望皇ホープ\n">),
              std::string::npos);

    std::vector<std::string_view> everyCard;
    // One copy of each name is enough to own every kind. The record has no start line, and the
    // cards count as owned all the same.
    for (const Card& card : RecordVocabulary::ofCatalogue().cards()) {
        everyCard.push_back(card.name);
    }
    const std::string full = reportText(figuresOf(tallyOf(recordOf(everyCard))), kName, false);
    // A complete pack shows コンプリート！ in place of the missing list and of the three forecast lines.
    EXPECT_EQ(
        blockFrom(full, cp932<u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-">),
        cp932<u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n"
              u8"  所持 27／27種  ■■■■■■■■■■■■■■■■■■■■  100％\n"
              u8"  コンプリート！\n">);
    // Searched in the whole report and not in pack 2's block, so no pack at all may still list a
    // missing card.
    EXPECT_EQ(full.find(cp932<u8"まだ持っていない">), std::string::npos);
}

TEST(TallyReport, ListsTheFirstUnknownLinesMadeSafeToShow) {
    // The first character takes two bytes in CP932 and each x one. The line is cut at 80 bytes,
    // which leaves 78 x; a cut after 80 characters would leave 79.
    const std::string longLine = std::string(cp932<u8"あ">) + std::string(200, 'x');
    const std::string report =
        reportText(figuresOf(tallyOf(recordOf({kStart, cp932<u8"ブルーアイズ">, "tab\there\x1B[2J",
                                               longLine, "a", "b", "c", "d"}))),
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
    // Found as one run of text, so the order of the lines, the place of the cut and the closing
    // count are checked together.
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

TEST(TallyReport, CountsShowEachCardsCopiesBesideWhatItsChancePredicts) {
    const std::string report = reportText(figuresOf(tallyOf(recordOf(kFixtureLines))), kName, true);
    // 精神操作 stands at numbers 3 and 7 and gets one row, with both numbers and their chances added:
    // 2 draws at 2/8 make 0.50. A card at a single number gets 2 draws at 1/8, or 0.25.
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
    // The test pack was opened once, so each of its slots has one draw. Its rows name slot and
    // number where other packs name a card, and 1 × 409 / 32768 = 0.0125 is shown as 0.012.
    EXPECT_NE(testPack.find(cp932<u8"    スロット５：抽選1回\n">), std::string::npos);
    // One draw of 409 chances in 32768: a small count that must not read 0.0.
    EXPECT_NE(testPack.find(cp932<u8"          57         1     0.012  スロット５ = 57\n">),
              std::string::npos);
}

// Only pack 2 opened: the report leads with it, and the packs never opened follow, one line each.
TEST(TallyReport, LeadsWithThePacksOpenedAndGivesTheOthersOneLineEach) {
    // The start line is not among the pack's five card lines and has to be put before them; it
    // makes the one 起動 in the head below.
    std::vector<std::string_view> lines{kStart};
    lines.insert(lines.end(), kPack2Lines.begin(), kPack2Lines.end());
    const CollectionFigures figures = figuresOf(tallyOf(recordOf(lines)));
    // Written as UTF-8, so each report is converted from CP932 before it is compared. 5 of 27 is
    // 18.5 % and 3.7 of 20 squares, shown rounded down as 18 % and 3 squares.
    const std::string pack2 = R"(２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-
  所持 5／27種  ■■■□□□□□□□□□□□□□□□□□  18％
  まだ持っていないカード：22種
    スロット１  水霊使いエリア
    スロット１  火霊使いヒータ
    スロット１  風霊使いウィン
    スロット１  闇霊使いダルク
    スロット１  光霊使いライナ
    スロット２  憑依装着－エリア
    スロット２  憑依装着－ヒータ
    スロット２  憑依装着－ウィン
    スロット２  憑依装着－ダルク
    スロット３  逆巻くエリア
    スロット３  燃え盛るヒータ
    スロット３  吹き荒れるウィン
    スロット４  水霊術－「葵」
    スロット４  火霊術－「紅」
    スロット４  風霊術－「雅」
    スロット４  闇霊術－「欲」
    スロット４  光霊術－「聖」
    スロット５  ギゴバイト
    スロット５  きつね火
    スロット５  プチリュウ
    スロット５  Ｄ・ナポレオン
    スロット５  ハッピー・ラヴァー
  次の1パックで持っていない種類が出る確率：99.9％
  全種類がそろうまでに見込まれるパック数：あと19.7パック
  全種類がそろう確率：あと18パックで50％以上、あと28パックで90％以上
)";
    const std::string head = R"(記録：シールド開封結果.txt
起動（開封開始）：1回
終了（開封ここまで）：0回
結果の行：5行

)";
    // Closes a report without counts. With counts the p-value lines come after it, as the next
    // test expects.
    const std::string kindsNote =
        "種類の数え方：名前の違うカードを一種類と数えます。パック４は精神操作が二つの番号にあるので"
        "44種、テスト用パックはスロットと番号の組（20＋20＋20＋20＋80）ごとに一種類なので160種です"
        "（メニューの全４５種・全８０種は番号の数です）。\n";
    // The whole report is compared, so any line added, moved or reworded fails here. Each raw
    // string opens with a newline, which after pack2's own last newline makes the empty line
    // between the blocks.
    EXPECT_EQ(text::utf8FromCp932(reportText(figures, kName, false)), head + pack2 + R"(
１：テスト用パック　test1（使用できません）　未開封
３：-俺とお前でオーバーレイネットワークを構築！-　未開封
４：-おい、シンクロしろよ-　未開封

)" + kindsNote);

    // Every pack in full, in pack order.
    const std::string every =
        text::utf8FromCp932(reportText(figures, kName, false, PacksInFull::Every));
    // The head ends with an empty line, so pack 1 follows it at once. A slot with nothing owned is
    // a single range over all its numbers.
    EXPECT_TRUE(every.starts_with(head + R"(１：テスト用パック　test1（使用できません）
  所持 0／160種  □□□□□□□□□□□□□□□□□□□□  0％
  まだ持っていないカード：160種
    スロット１ = 1～20
    スロット２ = 1～20
    スロット３ = 1～20
    スロット４ = 1～20
    スロット５ = 1～80
)")) << every;
    // The newlines around pack2 require an empty line before and after the block, and the block
    // itself must read the same as when it leads the report.
    const std::size_t pack2At = every.find("\n\n" + pack2 + "\n");
    const std::size_t pack3At = every.find(R"(
３：-俺とお前でオーバーレイネットワークを構築！-
  所持 0／45種  □□□□□□□□□□□□□□□□□□□□  0％
  まだ持っていないカード：45種
    スロット１  Ｎｏ.３９ 希望皇ホープ
)");
    const std::size_t pack4At = every.find(R"(
４：-おい、シンクロしろよ-
  所持 0／44種  □□□□□□□□□□□□□□□□□□□□  0％
  まだ持っていないカード：44種
)");
    EXPECT_NE(pack2At, std::string::npos) << every;
    // npos is the largest std::size_t, so a missing pack 3 passes this comparison but fails the
    // next one. A missing pack 4 would pass both, which is why it has a check of its own.
    EXPECT_LT(pack2At, pack3At);
    EXPECT_LT(pack3At, pack4At);
    EXPECT_NE(pack4At, std::string::npos) << every;
    EXPECT_TRUE(every.ends_with("\n\n" + kindsNote));
    EXPECT_EQ(every.find("未開封"), std::string::npos);
}

// The words of the counts are explained where they first appear, and only there: the expected
// count in the first heading, chi-square and the p-value above the first slot judged, or the
// p-value above the last line when no slot is judged.
TEST(TallyReport, CountsExplainTheirWordsOnceWhereTheyFirstAppear) {
    // Not const, because the second half of the test puts judged slots into these same figures.
    CollectionFigures figures = figuresOf(tallyOf(recordOf(kFixtureLines)));
    const std::string unjudged = text::utf8FromCp932(reportText(figures, kName, true));
    const std::string heading = "  枚数（期待値は抽選の確率から見込まれる枚数）：\n";
    // A missing explained heading gives npos, which is less than nothing, so this check also
    // proves that the heading is there.
    EXPECT_LT(unjudged.find(heading), unjudged.find("\n  枚数：\n")) << unjudged;
    // The search resumes one byte after the first match, so a second explained heading anywhere
    // later would be found.
    EXPECT_EQ(unjudged.find(heading, unjudged.find(heading) + 1), std::string::npos);
    EXPECT_TRUE(unjudged.ends_with(
        "p値：偏りのない抽選でこれ以上ずれる確率（小さいほど偏りを疑います）\n"
        "p値が最も小さいスロット：偏りを判断できるだけの抽選があるスロットはまだありません\n"))
        << unjudged;
    EXPECT_EQ(unjudged.find("χ二乗"), std::string::npos);

    // The indexes count from 0: slot 3 of packs 2 and 4. The verdicts are set by hand because the
    // fixture has too few draws to judge any slot, and two slots are needed to show that the
    // second is not explained again. The figures agree with each other: chi-square 3.5 with 4
    // degrees of freedom has a tail of e^-1.75 × 2.75 = 0.478.
    for (const std::size_t pack : {1, 3}) {
        figures.packs[pack].slots[2].fairness = {FairnessVerdict::NotBiased, 3.5, 4, 0.478, 0};
    }
    // Set to agree with the slots changed above. The two 2s count differently: the report prints
    // pack 2 and slot 3, so the pack is given by its number and the slot by its index from 0.
    figures.smallestPValue = SmallestPValue{2, 2, 0.478};
    const std::string judged = text::utf8FromCp932(reportText(figures, kName, true));
    const std::string explained =
        "    スロット３：抽選2回\n"
        "      χ二乗：枚数と期待値のずれの大きさ（大きいほどずれています）\n"
        "      p値：偏りのない抽選でこれ以上ずれる確率（小さいほど偏りを疑います）\n"
        "      χ二乗 3.50  自由度 4  p値 0.478  偏りは見られません\n";
    const std::size_t pack2 = judged.find("２：-霊使い");
    // A missing text gives npos and would pass here, but it fails the next check. Together the two
    // place the explanation inside pack 2's block, the first with a judged slot.
    EXPECT_GT(judged.find(explained), pack2) << judged;
    EXPECT_LT(judged.find(explained), judged.find("３：-俺とお前")) << judged;
    // The first and last match are the same, so each explanation stands once. The colon sets it
    // apart from the result lines, where a space and a number follow the word.
    EXPECT_EQ(judged.find("χ二乗："), judged.rfind("χ二乗：")) << judged;
    EXPECT_EQ(judged.find("p値："), judged.rfind("p値：")) << judged;
    // With p値 already explained at the first judged slot, the last line follows the note directly.
    EXPECT_TRUE(
        judged.ends_with("（メニューの全４５種・全８０種は番号の数です）。\n"
                         "p値が最も小さいスロット：パック2のスロット３（p値 0.478）\n"));
}

}  // namespace
}  // namespace karunemo::tally
