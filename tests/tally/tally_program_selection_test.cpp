// One selection that every output of karunemo-tally obeys: --run last with an empty last run,
// --run -2, a choice by time inside a run and one that holds no run, each under every output, with
// the cover line the output opens with and its exit status written out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "stats/dating_fixture.h"
#include "support/menu_screen.h"
#include "support/program_run.h"
#include "support/temporary_directory.h"
#include "support/zone_fakes.h"
#include "tally/tally_on_record.h"
#include "text/utf8_to_cp932.h"

namespace karunemo::tally {
namespace {

using testing::DatedRecord;
using testing::ProgramRun;
using testing::shownOnAPipe;
using testing::TemporaryDirectory;

// 2026-12-12 09:20:00 UTC.
constexpr std::uint32_t kBase = 1'797'067'200;

// Three runs a day apart, the first long enough to stand out, then a start of karunemo left at
// once: a run with no line.
DatedRecord threeRunsAndAnEmptyOne() {
    std::mt19937 random(12);
    DatedRecord record;
    record.startRun();
    std::uint32_t second = record.openAtPlayersPace(random, 4, 4, kBase);
    record.openAtPlayersPace(random, 3, 4, second);
    record.startRun();
    second = record.openAtPlayersPace(random, 1, 2, kBase + 86'400);
    record.openAtPlayersPace(random, 4, 3, second);
    record.startRun();
    record.openAtPlayersPace(random, 2, 3, kBase + 2 * 86'400);
    record.startRun();
    return record;
}

struct Selection {
    const char* what;
    std::vector<std::string> arguments;
    // The cover as an output that does not date the record shows it, and as one that does.
    std::u8string cover;
    std::u8string datedCover;
    bool empty;
};

TEST(TallyProgram, EveryOutputObeysTheSelectionAndOpensWithItsCover) {
    TemporaryDirectory directory;
    DatedRecord record = threeRunsAndAnEmptyOne();
    testing::writeRecord(directory, record.record(), kBase + 3 * 86'400);
    const std::u8string name = u8"記録：シールド開封結果.txt　";
    const std::vector<Selection> selections = {
        {"the last run with packs", {"--run", "last"}, u8"3回目", u8"3回目（", false},
        {"the one before it", {"--run", "-2"}, u8"2回目", u8"2回目（", false},
        {"a day that holds the first run",
         {"--since", "2026-12-12T00:00:00Z", "--until", "2026-12-12T23:59:59Z"},
         u8"1回（",
         u8"1回（",
         false},
        {"a span before every run", {"--until", "2026-12-01"}, u8"0回", u8"0回", true},
    };
    struct Output {
        std::vector<std::string> arguments;
        bool dates;
        const char* commentBefore;
    };
    const std::vector<Output> outputs = {
        {{}, false, ""},          {{"--counts"}, false, ""},    {{"--pool"}, false, "# "},
        {{"--chart"}, false, ""}, {{"--missing"}, false, "# "}, {{"--runs"}, true, ""},
        {{"--audit"}, true, ""},
    };
    for (const Selection& selection : selections) {
        for (const Output& output : outputs) {
            std::vector<std::string> arguments = output.arguments;
            arguments.insert(arguments.end(), selection.arguments.begin(),
                             selection.arguments.end());
            SCOPED_TRACE(std::string(selection.what) + " " +
                         (output.arguments.empty() ? "report" : output.arguments.front()));
            const ProgramRun run = testing::runTally(directory, arguments, {testing::kUtcZone});
            EXPECT_EQ(run.exitStatus, 0) << run.standardError;
            // A choice by time dates the record for every output.
            const bool dated = output.dates || selection.arguments.front() != "--run";
            const std::string cover =
                shownOnAPipe(name + (dated ? selection.datedCover : selection.cover));
            EXPECT_TRUE(run.standardOutput.starts_with(output.commentBefore + cover))
                << run.standardOutput;
            // Under the cover, in the line ends of the platform.
            const std::string nothing = shownOnAPipe(u8"選んだ範囲に開封はありません\n");
            const std::size_t firstLineEnd = run.standardOutput.find('\n');
            EXPECT_EQ(run.standardOutput.substr(firstLineEnd + 1) == nothing, selection.empty)
                << run.standardOutput;
        }
        // The CSV gains no cover, and the SVG carries it in its title; both hold the cards of the
        // selection alone.
        std::vector<std::string> csv = {"--pool", "--csv"};
        csv.insert(csv.end(), selection.arguments.begin(), selection.arguments.end());
        const ProgramRun cards = testing::runTally(directory, csv, {testing::kUtcZone});
        EXPECT_EQ(cards.exitStatus, 0) << cards.standardError;
        EXPECT_TRUE(cards.standardOutput.starts_with("\xEF\xBB\xBF"));
        const std::size_t rows = static_cast<std::size_t>(
            std::count(cards.standardOutput.begin(), cards.standardOutput.end(), '\n'));
        EXPECT_EQ(rows == 1, selection.empty) << cards.standardOutput;
        std::vector<std::string> svg = {"--svg", "-"};
        svg.insert(svg.end(), selection.arguments.begin(), selection.arguments.end());
        const ProgramRun picture = testing::runTally(directory, svg, {testing::kUtcZone});
        EXPECT_EQ(picture.exitStatus, 0) << picture.standardError;
        const bool dated = selection.arguments.front() != "--run";
        const std::u8string title = name + (dated ? selection.datedCover : selection.cover);
        EXPECT_NE(picture.standardOutput.find(testing::asBytes(title)), std::string::npos)
            << picture.standardOutput.substr(0, 400);
    }
}

// What a choice by time counts is the runs it chooses, as --run counts one.
TEST(TallyProgram, TheRunsChosenByTimeAreTheOnesCounted) {
    TemporaryDirectory directory;
    DatedRecord record = threeRunsAndAnEmptyOne();
    testing::writeRecord(directory, record.record(), kBase + 3 * 86'400);
    const std::vector<std::string> firstDay = {"--since", "2026-12-12T00:00:00Z", "--until",
                                               "2026-12-12T23:59:59Z"};
    std::vector<std::string> report = firstDay;
    const ProgramRun byTime = testing::runTally(directory, report, {testing::kUtcZone});
    const ProgramRun byRun = testing::runTally(directory, {"--run", "1"});
    ASSERT_EQ(byTime.exitStatus, 0) << byTime.standardError;
    // The same run, counted alike: from the runs' figures on, the reports agree (one run chosen
    // by its number says which line it starts at, above them).
    const std::string figures = shownOnAPipe(u8"起動（開封開始）：1回\n");
    const auto fromFigures = [&](const std::string& text) {
        return text.substr(std::min(text.find(figures), text.size()));
    };
    EXPECT_NE(byTime.standardOutput.find(figures), std::string::npos) << byTime.standardOutput;
    EXPECT_EQ(fromFigures(byTime.standardOutput), fromFigures(byRun.standardOutput));
    const auto afterCover = [](const std::string& text) { return text.substr(text.find('\n')); };
    std::vector<std::string> pool = firstDay;
    pool.push_back("--pool");
    std::vector<std::string> lastPool = {"--pool", "--run", "1"};
    EXPECT_EQ(afterCover(testing::runTally(directory, pool, {testing::kUtcZone}).standardOutput),
              afterCover(testing::runTally(directory, lastPool).standardOutput));
    // The CSV gains no cover: its byte-order mark and header come first.
    pool.push_back("--csv");
    EXPECT_TRUE(testing::runTally(directory, pool, {testing::kUtcZone})
                    .standardOutput.starts_with("\xEF\xBB\xBF"));
}

}  // namespace
}  // namespace karunemo::tally
