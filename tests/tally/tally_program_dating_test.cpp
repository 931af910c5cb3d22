// karunemo-tally's dating, run whole: --audit, its CSV and its exit statuses, the times under
// --runs in UTC and in a zone, --since and --until, and a record through a pipe. The records are
// made at known seconds by the draw rule written out (tests/tally/stats/dating_fixture.h).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "stats/dating_fixture.h"
#include "support/menu_screen.h"
#include "support/program_run.h"
#include "support/program_under_test.h"
#include "support/temporary_directory.h"
#include "support/zone_fakes.h"
#include "tally/tally_on_record.h"
#include "text/cp932_literal.h"
#include "text/cp932_to_utf8.h"
#include "text/utf8_to_cp932.h"

namespace karunemo::tally {
namespace {

using testing::DatedRecord;
using testing::isoInUtc;
using testing::ProgramRun;
using testing::runTally;
using testing::shownInUtc;
using testing::shownOnAPipe;
using testing::TemporaryDirectory;
using testing::writeRecord;

// 2026-12-12 09:20:00 UTC.
constexpr std::uint32_t kBase = 1'797'067'200;

// The CSV's rows for `record` dated exactly, every pack explained.
std::string csvOf(DatedRecord& record) {
    std::string csv = "\xEF\xBB\xBF" + testing::asBytes(u8"回,行,パック,時刻,判定\r\n");
    std::uint64_t line = 0;
    for (std::size_t run = 0; run < record.runs().size(); ++run) {
        line += 2;
        for (const testing::OpenedPack& pack : record.runs()[run]) {
            csv += std::to_string(run + 1) + "," + std::to_string(line + 1) + "," +
                   std::to_string(pack.menuNumber) + "," + isoInUtc(pack.second) + "," +
                   testing::asBytes(u8"説明できる") + "\r\n";
            line += 5;
        }
    }
    return csv;
}

TEST(TallyProgram, TheAuditDatesARecordMadeAtKnownSecondsAndPasses) {
    TemporaryDirectory directory;
    DatedRecord record = testing::threeRunsADayApart(kBase);
    writeRecord(directory, record.record(), kBase + 3 * 86'400);

    const ProgramRun csv = runTally(directory, {"--audit", "--csv", "--utc"});
    EXPECT_EQ(csv.exitStatus, 0) << csv.standardError;
    EXPECT_EQ(csv.standardOutput, csvOf(record));

    const ProgramRun audit = runTally(directory, {"--audit", "--utc"});
    EXPECT_EQ(audit.exitStatus, 0) << audit.standardError;
    EXPECT_NE(audit.standardOutput.find(
                  shownOnAPipe(u8"判定：どのパックも、記録の順に、カルネモがその時刻"
                               u8"に引いたものとして説明できます。")),
              std::string::npos)
        << audit.standardOutput;
}

TEST(TallyProgram, TheRunsShowTheirTimesInUtcAndInTheLocalZone) {
    TemporaryDirectory directory;
    DatedRecord record = testing::threeRunsADayApart(kBase);
    writeRecord(directory, record.record(), kBase + 3 * 86'400);
    const std::uint32_t first = record.runs()[0].front().second;
    const std::uint32_t last = record.runs()[0].back().second;

    const ProgramRun utc = runTally(directory, {"--runs", "--utc", "--run", "1"});
    EXPECT_EQ(utc.exitStatus, 0) << utc.standardError;
    const std::string times = shownInUtc(first) + " ～ " + shownInUtc(last);
    EXPECT_NE(utc.standardOutput.find(shownOnAPipe(
                  u8"          時刻：" + std::u8string(times.begin(), times.end()) + u8"\n")),
              std::string::npos)
        << utc.standardOutput;

    // A zone nine hours ahead, with no daylight saving time, as wine also reads it.
    const ProgramRun tokyo = runTally(directory, {"--runs", "--run", "1"}, {testing::kTokyoZone});
    EXPECT_EQ(tokyo.exitStatus, 0) << tokyo.standardError;
    EXPECT_NE(tokyo.standardOutput.find(shownOnAPipe(u8" +09:00 ～ ")), std::string::npos)
        << tokyo.standardOutput;
}

TEST(TallyProgram, TheAuditFlagsAnEditedLineByItsNumberAndExitsOne) {
    TemporaryDirectory directory;
    DatedRecord record = testing::threeRunsADayApart(kBase);
    // The second run's third pack, a pack 4 at lines 55 to 59: its fourth line becomes another
    // card of the slot.
    std::vector<std::string>& lines = record.runs()[1][2].lines;
    ASSERT_EQ(record.runs()[1][2].menuNumber, 4);
    const auto& fixture = record.fixture().lines();
    lines[3] = lines[3] == fixture.at({4, 4, 1}) ? fixture.at({4, 4, 2}) : fixture.at({4, 4, 1});
    writeRecord(directory, record.record(), kBase + 3 * 86'400);

    const ProgramRun audit = runTally(directory, {"--audit", "--utc"});
    EXPECT_EQ(audit.exitStatus, 1) << audit.standardError;
    EXPECT_NE(audit.standardOutput.find(
                  shownOnAPipe(u8"        55  4       どの時刻の抽選とも合いません\n")),
              std::string::npos)
        << audit.standardOutput;
    const ProgramRun csv = runTally(directory, {"--audit", "--csv", "--utc"});
    EXPECT_EQ(csv.exitStatus, 1);
    EXPECT_NE(
        csv.standardOutput.find("2,55,4,," + testing::asBytes(u8"どの時刻の抽選とも合わない")),
        std::string::npos)
        << csv.standardOutput;
}

TEST(TallyProgram, SinceAndUntilChooseRunsByTheirTimesAndAreCheckedAsTimes) {
    TemporaryDirectory directory;
    DatedRecord record = testing::threeRunsADayApart(kBase);
    writeRecord(directory, record.record(), kBase + 3 * 86'400);
    // Up to the second day's end: the third run was opened after it, and is left out.
    // The same times as ISO 8601 writes them, as the tally shows them, and as Windows writes a
    // date in local time (here UTC).
    std::string expected = csvOf(record);
    expected = expected.substr(0, expected.find("\r\n3,") + 2);
    for (const auto& [since, until] : std::vector<std::pair<std::string, std::string>>{
             {"2026-12-12Z", "2026-12-13Z"},
             {"2026-12-12 00:00:00 +00:00", "2026-12-13 23:59:59 +00:00"},
             {"2026/12/12", "2026/12/13 23:59"}}) {
        SCOPED_TRACE(since);
        const ProgramRun chosen =
            runTally(directory, {"--audit", "--csv", "--utc", "--since", since, "--until", until},
                     {testing::kUtcZone});
        EXPECT_EQ(chosen.exitStatus, 0) << chosen.standardError;
        EXPECT_EQ(chosen.standardOutput, expected);
    }

    struct Refused {
        std::vector<std::string> arguments;
        std::u8string_view error;
    };
    const Refused refused[] = {
        {{"--audit", "--since", "2026-13-01"},
         u8"時刻は YYYY-MM-DD、YYYY-MM-DD HH:MM[:SS]（間は T でも、末尾に Z か ±HH:MM "
         u8"をつけても）、"
         u8"YYYY/MM/DD[ HH:MM[:SS]]、today、今日 のどれかで指定してください：2026-13-01"},
        {{"--audit", "--since", "2026-12-02", "--until", "2026-12-01"},
         u8"--since の時刻が --until の時刻より後です"},
        {{"--audit", "--until", "2200-01-01Z"},
         u8"時刻は 1970-01-01 00:00:00Z から 2106-02-07 06:28:15Z までにしてください"
         u8"（時計の秒は 2^32 で一回りします）：2200-01-01Z"},
        {{"--audit", "--max-gap", "0"}, u8"--max-gap には 1 以上の秒数を指定してください：0"},
        {{"--audit", "--until"}, u8"--until の後に値を指定してください"},
    };
    for (const Refused& entry : refused) {
        SCOPED_TRACE(entry.arguments.back());
        const ProgramRun run = runTally(directory, entry.arguments);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_TRUE(run.standardError.starts_with(
            shownOnAPipe(u8"karunemo-tally: " + std::u8string(entry.error) + u8"\n")))
            << run.standardError;
    }
    // A record that cannot be read is trouble for the audit: 2, as for cmp.
    EXPECT_EQ(runTally(directory, {"--audit", "missing.txt"}).exitStatus, 2);
}

TEST(TallyDating, ARecordThroughAPipeIsDatedUpToThePresentMoment) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "a pipe is named /dev/stdin on POSIX only";
    }
    TemporaryDirectory directory;
    DatedRecord record = testing::threeRunsADayApart(kBase);
    const ProgramRun csv =
        runTally(directory, {"--audit", "--csv", "--utc", "/dev/stdin"}, {}, record.record());
    EXPECT_EQ(csv.exitStatus, 0) << csv.standardError;
    EXPECT_EQ(csv.standardOutput, csvOf(record));
}

}  // namespace
}  // namespace karunemo::tally
