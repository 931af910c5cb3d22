// The dating as the player reads it: an audit of a dated run, a run too short to tell, a run not
// explained, one not checked and a run without packs, written out in full; what fails it; its CSV;
// the times under --runs.
#include "tally/report/dating_report.h"

#include <gtest/gtest.h>

#include <string>

#include "packs/pack_catalogue.h"
#include "support/zone_fakes.h"
#include "tally/stats/audit_count.h"
#include "text/cp932_literal.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

using testing::kMoment;
using testing::tokyo;

// One run for each outcome the reports word differently: dated, too few packs to tell, not
// explained, and no pack at all. Callers pick runs by index, so run N must stay at index N - 1,
// and the line numbers and times must stay in step with the expected texts below.
std::vector<RunDating> fourRuns() {
    const packs::PackSpec* pack3 = packs::PackCatalogue::find(3);
    const packs::PackSpec* pack4 = packs::PackCatalogue::find(4);
    RunDating dated;
    dated.run = 1;
    dated.startLine = 2;
    dated.verdict = RunVerdict::Dated;
    dated.candidateCount = 1;
    // Shown as a percentage with two significant digits: 0.012％.
    dated.strength = 0.000123;
    // The gaps are 95 and 3605 seconds, shown as 1分35秒 and 1時間00分: from an hour up the column
    // drops the seconds. The 2 in the last pack becomes the remark that two other seconds fit as
    // well.
    dated.packs = {{3, pack3, kMoment, 0, false, {}},
                   {8, pack4, kMoment + 95, 0, false, {}},
                   {13, pack3, kMoment + 3700, 2, false, {}}};
    RunDating undetermined;
    undetermined.run = 2;
    undetermined.startLine = 20;
    undetermined.verdict = RunVerdict::Explained;
    undetermined.candidateCount = 214;
    // One candidate is listed out of 214, so the audit must add that 213 more exist.
    undetermined.candidates = {{kMoment + 86'400, kMoment + 86'400, 0, 1}};
    undetermined.packs = {{21, packs::PackCatalogue::find(2), std::nullopt, 0, false, {}}};
    RunDating broken;
    broken.run = 3;
    broken.startLine = 28;
    broken.verdict = RunVerdict::NotExplained;
    broken.packs = {{29, pack4, kMoment + 90'000, 0, false, {}},
                    {34, pack4, std::nullopt, 0, false, 7300},
                    {39, pack4, kMoment + 90'100, 0, false, {}}};
    // The verdict is left at its default, since a run without packs is reported by its lack of
    // packs.
    RunDating empty;
    empty.run = 4;
    empty.startLine = 46;
    return {dated, undetermined, broken, empty};
}

struct Audited {
    std::string text;
    bool passes;
};

// The audit of `datings` as --audit writes it, each run chosen unless `undecided` names it.
Audited audited(const std::vector<RunDating>& datings, const AuditRange& range,
                const StrayLines& stray = {}, std::uint64_t undecided = 0) {
    // One AuditText has to serve all the runs, because it remembers whether the weights have been
    // explained already.
    AuditText audit(tokyo);
    AuditCount count;
    std::string text = audit.heading(text::cp932<u8"記録：record.txt\n">, range);
    for (const RunDating& dating : datings) {
        // The count and the text must get the same flag for a run, or the totals in the verdict
        // would disagree with the runs listed above it. Runs are numbered from 1 here, so the
        // default `undecided` of 0 matches none of them.
        count.addRun(dating, dating.run != undecided);
        text += audit.run(dating, dating.run != undecided);
    }
    // The figures are taken after the last run has been added; the stray lines enter here and not
    // through a run.
    const AuditFigures figures = count.figures(stray);
    text += audit.verdict(figures);
    return {text::utf8FromCp932(text), figures.passes};
}

TEST(DatingReport, TheAuditListsEveryPackAndEndsInItsVerdict) {
    const std::vector<RunDating> datings = fourRuns();
    // The range is wider than the runs and is printed in the heading: 60 seconds before 14:03:12
    // is 14:02:12, and 3601 seconds is written to the second as 1時間00分01秒.
    const Audited audit = audited(datings, {kMoment - 60, kMoment + 100'000, 3601});
    EXPECT_FALSE(audit.passes);
    EXPECT_EQ(audit.text, R"(記録：record.txt
時刻の範囲：2026-12-18 14:02:12 +09:00 ～ 2026-12-19 17:49:52 +09:00（一回の中のパックの間は最大 1時間00分01秒）

1回目の開封（2行目から）：2026-12-18 14:03:12 +09:00 ～ 2026-12-18 15:04:52 +09:00
        行  パック  開封した時刻                前のパックから
         3  3       2026-12-18 14:03:12 +09:00
         8  4       2026-12-18 14:04:47 +09:00  1分35秒
        13  3       2026-12-18 15:04:52 +09:00  1時間00分  （ほかに2秒も合います）
  偶然に合う確率：どれか一つを無作為なパックに替えても合うのは最大 0.012％

2回目の開封（20行目から）：パックが少なくて時刻を決められません（合う時刻の並び：214通り）
  （重み：パックの間の秒数から見た並びの不自然さ。軽い候補ほどありそうです）
  候補 2026-12-19 14:03:12 +09:00 ～ 2026-12-19 14:03:12 +09:00  重み 0.0
  ……ほか213通り

3回目の開封（28行目から）：どの時刻の抽選とも合わないパックがあります
        行  パック  開封した時刻                前のパックから
        29  4       2026-12-19 15:03:12 +09:00
        34  4       どの時刻の抽選とも合いません  （--max-gap 7300 なら合います）
        39  4       2026-12-19 15:04:52 +09:00  1分40秒
  この回で説明できないパック：1個（行 34）

4回目の開封（46行目から）：パックはありません

時刻が決まった回：1回（パックのある回は3回）

判定：どの時刻の抽選とも合わないパックが1個あります。
この記録は、このままではカルネモが書いたものとして説明できません。
)");
    // The weight is explained above the audit's first candidates only.
    RunDating undatedAgain = datings[1];
    // The copy gets a number of its own so that its heading can be found in the text.
    undatedAgain.run = 5;
    const std::string twice = audited({datings[1], undatedAgain}, {0, 1, 1}).text;
    const std::size_t explained = twice.find("（重み：");
    // If the explanation were missing, `explained` would be npos, the largest value, and this
    // comparison would fail.
    EXPECT_LT(explained, twice.find("5回目の開封")) << twice;
    EXPECT_EQ(twice.find("（重み：", explained + 1), std::string::npos) << twice;
    // Without run 3 the audit passes: neither a run too short to date nor one without packs counts
    // against the record.
    const Audited passing = audited({datings[0], datings[1], datings[3]}, {0, 1, 1});
    EXPECT_TRUE(passing.passes);
    // The raw string opens with a line break, so the verdict must begin on a line of its own.
    EXPECT_TRUE(passing.text.ends_with(R"(
判定：どのパックも、記録の順に、カルネモがその時刻に引いたものとして説明できます。
これは記録がカルネモで作られたものでありうるということで、そうだという証明ではありません（種を計算できる人なら、この検査に通る記録を作れます）。
)")) << passing.text;
}

TEST(DatingReport, ARunNotCheckedAndLinesKarunemoNeverWritesFailTheAudit) {
    RunDating unchecked;
    unchecked.run = 1;
    unchecked.startLine = 2;
    unchecked.verdict = RunVerdict::NotChecked;
    const Audited notChecked = audited({unchecked}, {0, 1, 1});
    EXPECT_FALSE(notChecked.passes);
    // The text is matched up to the opening parenthesis, which leaves the reason inside it free to
    // change.
    EXPECT_NE(notChecked.text.find("1回目の開封（2行目から）：調べきれませんでした（"),
              std::string::npos);
    EXPECT_NE(notChecked.text.find("判定：調べきれなかった回が1回あります。"), std::string::npos);

    StrayLines stray;
    // Three lines are counted but two are listed, hence the 、… after 24 in the expected text.
    stray.count = 3;
    stray.first = {1, 24};
    // Run 1 is dated and would pass alone, so the failure comes from the stray lines.
    const Audited strayLines = audited({fourRuns()[0]}, {0, 1, 1}, stray);
    EXPECT_FALSE(strayLines.passes);
    EXPECT_NE(strayLines.text.find("判定：カルネモが書かない行が3行あります（行 1、24、…）。"),
              std::string::npos)
        << strayLines.text;
}

TEST(DatingReport, ARunTheSelectionCannotPlaceIsListedMarkedAndNotJudged) {
    // The run not explained lies across the edge of --since or --until.
    const Audited audit = audited(fourRuns(), {0, 1, 1}, {}, 3);
    // Run 3 is the one that fails the full audit; as it is not judged here, the rest passes.
    EXPECT_TRUE(audit.passes) << audit.text;
    EXPECT_NE(audit.text.find("  （範囲の内外が決まりません）\n"), std::string::npos);
    // The undecided run leaves the total of runs with packs as well, which drops from 3 to 2.
    EXPECT_NE(audit.text.find(
                  "範囲の内外が決まらない回：1回\n時刻が決まった回：1回（パックのある回は2回）"),
              std::string::npos)
        << audit.text;
}

TEST(DatingReport, TheAuditsCsvHasOneRowPerPack) {
    const std::u8string_view expected =
        u8"\uFEFF"
        u8"回,行,パック,時刻,判定\r\n"
        u8"1,3,3,2026-12-18T14:03:12+09:00,説明できる\r\n"
        u8"1,8,4,2026-12-18T14:04:47+09:00,説明できる\r\n"
        u8"1,13,3,2026-12-18T15:04:52+09:00,説明できる（時刻はほかにもありうる）\r\n"
        u8"2,21,2,,時刻を決められない\r\n"
        u8"3,29,4,2026-12-19T15:03:12+09:00,説明できる\r\n"
        u8"3,34,4,,どの時刻の抽選とも合わない\r\n"
        u8"3,39,4,2026-12-19T15:04:52+09:00,説明できる\r\n";
    // The byte order mark comes with the heading, so the heading is written once, ahead of the
    // rows of all runs.
    std::string csv = auditCsvHeading();
    for (const RunDating& dating : fourRuns()) {
        csv += auditCsvRows(dating, tokyo);
    }
    EXPECT_EQ(csv, std::string(expected.begin(), expected.end()));
}

// Names narrower and wider than the column's head, numbers wider than theirs, and a record that
// could not be audited.
TEST(DatingReport, TheRecordsTableLinesUpItsColumnsByTheWidestName) {
    // The widest name takes 16 columns, two for each full-width character. The 11 digits of b.txt
    // overflow a column 8 wide and push the rest of that row to the right, with two spaces still
    // between the fields. The record that could not be audited has blanks where its zeros would
    // stand.
    const std::vector<RecordAudit> records = {
        {"a", true, 3, 18, 13, false},
        {std::string(text::cp932<u8"記録ファイル.txt">), false, 0, 0, 0, false},
        {"b.txt", true, 12'345'678'901, 123'456'789, 0, true},
    };
    EXPECT_EQ(text::utf8FromCp932(recordsTableText(records)),
              "\n"
              "記録ごとの判定：\n"
              "記録              選んだ回  パック  時刻が決まったパック  判定\n"
              "a                        3      18                    13  通りません\n"
              "記録ファイル.txt                                          調べられません\n"
              "b.txt             12345678901  123456789                     0  通ります\n");
}

TEST(DatingReport, UnderEachRunOfTheRunsListItsTimesOrWhyItHasNone) {
    std::string shown;
    // Four runs go in and three lines come out: the run without packs adds nothing.
    for (const RunDating& dating : fourRuns()) {
        appendRunTimes(shown, dating, tokyo);
    }
    EXPECT_EQ(text::utf8FromCp932(shown),
              "          時刻：2026-12-18 14:03:12 +09:00 ～ 2026-12-18 15:04:52 +09:00\n"
              "          時刻：パックが少なくて決まりません（合う時刻の並び：214通り）\n"
              "          時刻：どの時刻の抽選とも合わないパックがあります\n");
}

}  // namespace
}  // namespace karunemo::tally
