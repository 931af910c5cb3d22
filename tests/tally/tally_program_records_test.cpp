// karunemo-tally run whole on several records at once: each record's outputs as it has them alone,
// one after another; a record that cannot be read told in its place; the CSVs under one header
// with the record's column; the table after the audits; and the worst exit status.
#include <gtest/gtest.h>
#include <utime.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/dating_fixture.h"
#include "support/program_run.h"
#include "support/program_under_test.h"
#include "support/temporary_directory.h"
#include "tally/tally_on_record.h"

namespace karunemo::tally {
namespace {

using testing::DatedRecord;
using testing::ProgramRun;
using testing::runTally;
using testing::shownOnAPipe;
using testing::TemporaryDirectory;

// 2026-12-12 09:20:00 UTC; the records are written three days later.
constexpr std::uint32_t kBase = 1'797'067'200;
// 1,797,067,200 + 259,200 = 1,797,326,400, or 2026-12-15 09:20:00 UTC. The runs fall on the 12th,
// 13th and 14th, so no pack is newer than the file that records it.
constexpr std::uint32_t kWrittenAt = kBase + 3 * 86'400;

// The same with a card of the second run's third pack changed: that run is not explained.
DatedRecord threeRunsOneEdited() {
    DatedRecord record = testing::threeRunsADayApart(kBase);
    // Indices start at 0: run 1, pack 2 is the second run's third pack. The reference makes the
    // edit below change the record itself.
    std::vector<std::string>& lines = record.runs()[1][2].lines;
    const auto& fixture = record.fixture().lines();
    // Takes whichever of two cards of the slot is not there already, so the line changes whatever
    // the draw gave.
    lines[3] = lines[3] == fixture.at({4, 4, 1}) ? fixture.at({4, 4, 2}) : fixture.at({4, 4, 1});
    return record;
}

// Two runs, the second left at once with no pack: its last run with packs is its first. Its three
// packs are too few to date, but are explained.
DatedRecord aRunAndAnEmptyOne() {
    // A fixed seed gives the same packs each time the tests run, so outputs from separate calls
    // can be compared.
    std::mt19937 random(7);
    DatedRecord record;
    record.startRun();
    // Half a day after kBase is 21:20 UTC on the 12th, which --until 2026-12-13Z takes in and
    // --since 2026-12-14Z leaves out.
    record.openAtPlayersPace(random, 2, 3, kBase + 86'400 / 2);
    record.startRun();
    return record;
}

// Returns nothing because ASSERT_EQ can only be used in a function that returns void.
void writeRecordAs(const TemporaryDirectory& directory, const std::string& name,
                   const DatedRecord& record) {
    const auto path = directory.path() / name;
    testing::writeFile(path, record.record());
    // Set after the file is written, since writing sets the modification time to the present. The
    // two values are the access and modification times.
    const utimbuf times{kWrittenAt, kWrittenAt};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

// Puts the record names after the options. The arguments are taken by value, so a table's options
// can be used again for the next name.
std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& names) {
    arguments.insert(arguments.end(), names.begin(), names.end());
    return arguments;
}

// Standard error joined to standard output, so that what goes to each is seen in its order.
ProgramRun runTallyMerged(const TemporaryDirectory& directory, std::vector<std::string> arguments) {
    // The shell receives the program as $0 and its arguments as $@, so names with spaces or commas
    // stay whole. exec replaces the shell with the program, whose exit status is then the one
    // seen.
    return runTally(directory, std::move(arguments), {}, "",
                    {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1"});
}

// Three records that differ under an audit: one dated in full, one with too few packs to date, and
// one with a run that cannot be explained. The table test relies on all three.
class TallyRecords : public ::testing::Test {
  protected:
    // If writeRecordAs fails its assertion here, GoogleTest does not go on to the test's body.
    void SetUp() override {
        writeRecordAs(directory_, "one.txt", testing::threeRunsADayApart(kBase));
        writeRecordAs(directory_, "二.txt", aRunAndAnEmptyOne());
        writeRecordAs(directory_, "edited.txt", threeRunsOneEdited());
    }

    TemporaryDirectory directory_;
};

TEST_F(TallyRecords, EachRecordsOutputFollowsTheLastAsItIsAlone) {
    const std::vector<std::string> names = {"one.txt", "二.txt", "edited.txt"};
    // The empty entry is the plain report. None of these lines asks for an audit, so edited.txt
    // ends with 0 like the others.
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"--pool"},
        {"--runs", "--utc"},
        {"--chart"},
        {"--run", "last"},
        {"--runs", "--since", "2026-12-13Z"},
        {"--all-packs", "--until", "2026-12-13Z"},
    };
    for (const std::vector<std::string>& options : lines) {
        SCOPED_TRACE(options.empty() ? "(report)" : options.front() + " " + options.back());
        std::string alone;
        for (const std::string& name : names) {
            const ProgramRun run = runTally(directory_, with(options, {name}));
            ASSERT_EQ(run.exitStatus, 0) << run.standardError;
            alone += run.standardOutput;
        }
        // Equal to the single outputs joined, so there is no separator or table between records,
        // and no count carries over from one record to the next.
        const ProgramRun together = runTally(directory_, with(options, names));
        EXPECT_EQ(together.exitStatus, 0);
        EXPECT_EQ(together.standardError, "");
        EXPECT_EQ(together.standardOutput, alone);
    }
}

TEST_F(TallyRecords, TheLastRunIsEachRecordsOwn) {
    const ProgramRun run = runTally(directory_, {"--run", "last", "one.txt", "二.txt"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // Each line with its line end, which is CR LF from the Windows build.
    std::vector<std::string> covers;
    for (std::size_t start = 0; start < run.standardOutput.size();) {
        const std::size_t end = run.standardOutput.find('\n', start) + 1;
        const std::string line = run.standardOutput.substr(start, end - start);
        if (line.starts_with(shownOnAPipe(u8"記録："))) {
            covers.push_back(line);
        }
        // With no line end left, find gives npos and adding 1 wraps to 0. Going on from 0 would
        // start over, so npos is stored to end the loop.
        start = end == 0 ? std::string::npos : end;
    }
    // 二.txt has two runs, but its second holds no pack, so the last run is its first.
    EXPECT_EQ(covers, (std::vector<std::string>{shownOnAPipe(u8"記録：one.txt　3回目\n"),
                                                shownOnAPipe(u8"記録：二.txt　1回目\n")}));
}

// A deck list from standard input is read once and checked against each record's pool.
TEST_F(TallyRecords, OneDeckFromStandardInputIsCheckedAgainstEveryRecord) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "wine hands standard input on as a file of its own";
    }
    const std::string deck = testing::asBytes(u8"1 火霊使いヒータ\n");
    const ProgramRun run = runTally(directory_, {"--deck", "-", "one.txt", "二.txt"}, {}, deck);
    std::size_t verdicts = 0;
    // Both verdicts, fitting or not, start with デッキの, while the card lines have デッキに. The count is
    // therefore one for each record, whatever its pool holds.
    for (std::size_t at = run.standardOutput.find(shownOnAPipe(u8"デッキの"));
         at != std::string::npos;
         at = run.standardOutput.find(shownOnAPipe(u8"デッキの"), at + 1)) {
        ++verdicts;
    }
    EXPECT_EQ(verdicts, 2u) << run.standardOutput;
    // Standard input is used up after one reading. Reading it again for the second record would
    // give an empty list and this message.
    EXPECT_EQ(run.standardOutput.find(shownOnAPipe(u8"デッキにカードがありません")),
              std::string::npos)
        << run.standardOutput;
}

TEST_F(TallyRecords, ARecordThatCannotBeReadOrLacksTheRunIsToldInItsPlace) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "the two streams are joined by a POSIX shell, and Windows gives its own "
                        "reasons";
    }
    struct Case {
        // The last argument is the record placed in the middle; those before it are the options
        // given to all three.
        std::vector<std::string> arguments;
        int exitStatus;
        // After the program's name, between the outputs of one.txt and edited.txt.
        std::u8string error;
    };
    // The two refusals count differently. --run 3 is held against all 2 runs of 二.txt, the empty
    // one included, while --run -2 counts back over runs with packs, of which there is 1. A record
    // that cannot be read gives 1 here, and a run that is not there gives 2.
    const std::vector<Case> cases = {
        {{"missing.txt"}, 1, u8"missing.txt を読めません：ファイルが見つかりません\n"},
        {{"--chart", "missing.txt"}, 1, u8"missing.txt を読めません：ファイルが見つかりません\n"},
        // Not a usage error for the whole line: no usage line follows.
        {{"--run", "3", "二.txt"},
         2,
         u8"二.txt：その回の開封はありません：--run 3（記録にある開封は2回です）\n"},
        {{"--runs", "--run", "-2", "二.txt"},
         2,
         u8"二.txt：その回の開封はありません：--run -2（パックを開封した回は1回です）\n"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.arguments.front());
        std::vector<std::string> options = testCase.arguments;
        // Only the copy loses its last element; the name is still read from testCase below.
        options.pop_back();
        const std::string& inBetween = testCase.arguments.back();
        const ProgramRun first = runTally(directory_, with(options, {"one.txt"}));
        const ProgramRun last = runTally(directory_, with(options, {"edited.txt"}));
        // The message must come after all of one.txt's output and before any of edited.txt's, so
        // output still held in a buffer when the message is written would fail the comparison.
        const ProgramRun together =
            runTallyMerged(directory_, with(options, {"one.txt", inBetween, "edited.txt"}));
        EXPECT_EQ(together.exitStatus, testCase.exitStatus);
        EXPECT_EQ(together.standardOutput, first.standardOutput + "karunemo-tally: " +
                                               shownOnAPipe(testCase.error) + last.standardOutput);
    }
}

TEST_F(TallyRecords, AnOutputThatCannotBeWrittenIsToldOnceAndEndsTheRecords) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "/dev/full is a Linux device";
    }
    // missing.txt stands after the record whose output fails. Were the program to go on, its
    // message would be on standard error too, and the comparison with a single message would fail.
    const std::vector<std::string> names = {"one.txt", "missing.txt", "二.txt"};
    // The same failure ends with 2 under --audit, where 1 already means that a record does not
    // pass.
    for (const auto& [options, exitStatus] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{}, 1}, {{"--csv"}, 1}, {{"--audit", "--utc"}, 2}}) {
        SCOPED_TRACE(options.empty() ? "(report)" : options.front());
        // Writing to /dev/full fails as on a full disk. Standard error is left alone, so the
        // message can still be read.
        const ProgramRun run = runTally(directory_, with(options, names), {}, "",
                                        {"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/full"});
        EXPECT_EQ(run.exitStatus, exitStatus);
        EXPECT_EQ(run.standardError,
                  shownOnAPipe(u8"karunemo-tally: 標準出力に書けません：ディスクがいっぱいです\n"));
    }
}

// A CSV of one record, its byte-order mark and header taken off, each row led by `rowStart`.
std::string rowsLedBy(const std::string& csv, std::string_view header, std::string_view rowStart) {
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. The header's
    // length is where the rows start.
    EXPECT_TRUE(csv.starts_with(header)) << csv;
    std::string rows;
    for (std::size_t start = header.size(); start < csv.size();) {
        // The 2 steps over the CR LF that ends each row, the last one included, so the row is
        // copied with its line end.
        const std::size_t end = csv.find("\r\n", start) + 2;
        rows.append(rowStart).append(csv, start, end - start);
        start = end;
    }
    return rows;
}

TEST_F(TallyRecords, TheCsvsHaveOneHeaderAndTheRecordFirstOnEveryRow) {
    // One name needs no quoting in a CSV, and the other holds a comma and must be quoted on every
    // row.
    writeRecordAs(directory_, "記録.txt", testing::threeRunsADayApart(kBase));
    writeRecordAs(directory_, "a,b.txt", aRunAndAnEmptyOne());
    const std::string bom = "\xEF\xBB\xBF";
    const std::string tallyHeader = testing::asBytes(u8"パック,スロット,番号,名前,枚数,期待値\r\n");
    const std::string auditHeader = testing::asBytes(u8"回,行,パック,時刻,判定\r\n");
    struct Case {
        std::vector<std::string> options;
        std::string header;
    };
    // --pool --csv and --csv share a header, and the audit has its own. In each case the record's
    // column goes in front.
    const std::vector<Case> cases = {
        {{"--csv"}, tallyHeader},
        {{"--pool", "--csv"}, tallyHeader},
        {{"--csv", "--run", "last"}, tallyHeader},
        {{"--audit", "--csv", "--utc"}, auditHeader},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.options.front() + " " + testCase.options.back());
        const ProgramRun first = runTally(directory_, with(testCase.options, {"記録.txt"}));
        const ProgramRun second = runTally(directory_, with(testCase.options, {"a,b.txt"}));
        ASSERT_EQ(first.exitStatus, 0) << first.standardError;
        ASSERT_EQ(second.exitStatus, 0) << second.standardError;
        // The unreadable record stands between the two others, where it must add no row and must
        // not make the header appear again.
        const ProgramRun together =
            runTally(directory_, with(testCase.options, {"記録.txt", "missing.txt", "a,b.txt"}));
        EXPECT_EQ(together.exitStatus, testCase.options.front() == "--audit" ? 2 : 1);
        // The byte-order mark and header come once. The rows are those each record gives alone,
        // with only its name put in front.
        EXPECT_EQ(together.standardOutput,
                  bom + testing::asBytes(u8"記録,") + testCase.header +
                      rowsLedBy(first.standardOutput, bom + testCase.header,
                                testing::asBytes(u8"記録.txt,")) +
                      rowsLedBy(second.standardOutput, bom + testCase.header, "\"a,b.txt\","));
    }
    // When the first record cannot be read, the header opens the next one's rows.
    const ProgramRun afterMissing = runTally(directory_, {"--csv", "missing.txt", "記録.txt"});
    // The header is not lost with the first record, and the first row under it already belongs to
    // 記録.txt.
    EXPECT_TRUE(afterMissing.standardOutput.starts_with(
        bom + testing::asBytes(u8"記録,") + tallyHeader + testing::asBytes(u8"記録.txt,1,1,")))
        << afterMissing.standardOutput;
}

TEST_F(TallyRecords, TheAuditsEndWithATableOfTheRecordsAndTheWorstStatus) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> options;
        int exitStatus;
        std::u8string table;
    };
    // The 18 packs are runs of 8, 5 and 5. The changed card leaves the second run without times,
    // so edited.txt has 18 - 5 = 13. 二.txt passes with none dated, since too few packs to date is
    // not a contradiction, and so does a record with no run chosen. A record that cannot be
    // examined has no numbers and makes the status 2, above the 1 of one that fails. The name
    // column is as wide as the longest name, a full-width character counting as two.
    const std::vector<Case> cases = {
        {{"one.txt", "edited.txt", "二.txt"},
         {},
         1,
         u8"\n記録ごとの判定：\n"
         u8"記録        選んだ回  パック  時刻が決まったパック  判定\n"
         u8"one.txt            3      18                    18  通ります\n"
         u8"edited.txt         3      18                    13  通りません\n"
         u8"二.txt             2       3                     0  通ります\n"},
        {{"one.txt", "missing.txt"},
         {},
         2,
         u8"\n記録ごとの判定：\n"
         u8"記録         選んだ回  パック  時刻が決まったパック  判定\n"
         u8"one.txt             3      18                    18  通ります\n"
         u8"missing.txt                                          調べられません\n"},
        // A run that one record lacks; and a choice by time that holds none of another's runs.
        {{"二.txt", "one.txt"},
         {"--run", "3"},
         2,
         u8"\n記録ごとの判定：\n"
         u8"記録     選んだ回  パック  時刻が決まったパック  判定\n"
         u8"二.txt                                           調べられません\n"
         u8"one.txt         1       5                     5  通ります\n"},
        {{"二.txt", "one.txt"},
         {"--since", "2026-12-14Z"},
         0,
         u8"\n記録ごとの判定：\n"
         u8"記録     選んだ回  パック  時刻が決まったパック  判定\n"
         u8"二.txt          0       0                     0  通ります\n"
         u8"one.txt         1       5                     5  通ります\n"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.names.front() + " " + testCase.names.back());
        std::vector<std::string> options = testCase.options;
        // --utc keeps the shown times the same whatever zone the machine is in.
        options.insert(options.begin(), {"--audit", "--utc"});
        std::string alone;
        for (const std::string& name : testCase.names) {
            // An audit of one record prints no table, so the joined outputs are what must stand
            // before it.
            alone += runTally(directory_, with(options, {name})).standardOutput;
        }
        const ProgramRun together = runTally(directory_, with(options, testCase.names));
        EXPECT_EQ(together.exitStatus, testCase.exitStatus) << together.standardError;
        EXPECT_EQ(together.standardOutput, alone + shownOnAPipe(testCase.table));
    }
}

}  // namespace
}  // namespace karunemo::tally
