// Whole runs of the built karunemo-tally: which file it reads, what it writes where, and its exit
// statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/menu_screen.h"
#include "support/program_run.h"
#include "support/program_under_test.h"
#include "support/record_name.h"
#include "support/temporary_directory.h"
#include "tally/record_fixture.h"
#include "tally/stats/dating_fixture.h"
#include "tally/stats/record_runs.h"
#include "text/cp932_to_utf8.h"
#include "text/utf8_bytes.h"
#include "text/utf8_to_cp932.h"

namespace karunemo::tally {
namespace {

using testing::kFixtureLines;
using testing::kRecordName;
using testing::ProgramOptions;
using testing::ProgramRun;
using testing::recordOf;
using testing::redirectedForm;
using testing::TemporaryDirectory;
using text::cp932;

// The line under every usage error.
const std::string kUsageLine(
    cp932<u8"使い方：karunemo-tally [--runs] [--run N] [--pool] [--counts] [--csv] [--chart] "
          u8"[--svg FILE] [--audit] [--deck FILE] [--since TIME] [--until TIME] "
          u8"[--max-gap SECONDS] [--utc] [--missing] [--all-packs] [--version] [--] "
          u8"[記録ファイル...]（詳しくは --help）\n">);

// A text written out in tests/fixtures (`file`), readable UTF-8, in code page 932.
std::string fixtureText(const char* file) {
    const std::string written = testing::readFile(std::string(KARUNEMO_TEST_FIXTURES "/") + file);
    std::string cp932Text;
    text::appendCp932FromUtf8(text::asUtf8(written), cp932Text);
    return cp932Text;
}

// The fixture's report written out in tests/fixtures (`file`), in code page 932, naming the record
// `recordName` (code page 932) on its first line.
std::string fixtureReport(const char* file, std::string_view recordName) {
    const std::string report = fixtureText(file);
    // The record's name runs up to the full-width space before the runs it covers.
    const std::size_t nameEnd = report.find(cp932<u8"　">);
    return std::string(cp932<u8"記録：">) + std::string(recordName) + report.substr(nameEnd);
}

// `text`, code page 932, as karunemo-tally writes it to a pipe in the tests' UTF-8 locale: in
// UTF-8 on Linux, where it follows the locale; as the bytes are, with CR LF, from the Windows
// build, where a redirected stream gets code page 932.
std::string shownForm(std::string_view text) {
    if (testing::testsWindowsProgram()) {
        return redirectedForm(text);
    }
    return text::utf8FromCp932(text);
}

ProgramRun runTally(const TemporaryDirectory& directory, std::vector<std::string> arguments) {
    ProgramOptions options =
        testing::optionsForProgramUnderTest(directory.path(), "", testing::Program::Tally);
    options.arguments = std::move(arguments);
    return testing::runProgram(options);
}

// The report whole, of the record in the working directory, which is read when none is named.
TEST(TallyProgram, TheReportOfTheRecordInTheWorkingDirectoryIsWrittenWhole) {
    TemporaryDirectory directory;
    const std::string record = recordOf(kFixtureLines);
    testing::writeFile(directory.path() / kRecordName, record);
    const std::string expected =
        fixtureReport("tally_fixture_report.utf8.txt", cp932<u8"シールド開封結果.txt">);

    const ProgramRun byDefault = runTally(directory, {});
    EXPECT_EQ(byDefault.exitStatus, 0);
    EXPECT_EQ(byDefault.standardOutput, shownForm(expected));
    EXPECT_EQ(byDefault.standardError, "");
}

// The report with the counts, whole.
TEST(TallyProgram, TheCountsAreWrittenWhole) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / kRecordName, recordOf(kFixtureLines));
    const ProgramRun run = runTally(directory, {"--counts"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, shownForm(fixtureReport("tally_fixture_counts.utf8.txt",
                                                          cp932<u8"シールド開封結果.txt">)));
}

// A record that opens every pack is shown the same with --all-packs.
TEST(TallyProgram, AllPacksShowsARecordThatOpensEveryPackAsItIs) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / kRecordName, recordOf(kFixtureLines));
    const std::string_view name = cp932<u8"シールド開封結果.txt">;
    EXPECT_EQ(runTally(directory, {"--all-packs"}).standardOutput,
              shownForm(fixtureReport("tally_fixture_report.utf8.txt", name)));
    EXPECT_EQ(runTally(directory, {"--counts", "--all-packs"}).standardOutput,
              shownForm(fixtureReport("tally_fixture_counts.utf8.txt", name)));
}

// Only pack 2 opened: the report and --counts lead with it in full, then give every other pack a
// line; --all-packs shows each pack in full, in pack order.
TEST(TallyProgram, ThePacksOpenedLeadAndAllPacksShowsEveryPackInFull) {
    TemporaryDirectory directory;
    std::vector<std::string_view> lines{"", testing::kStart};
    lines.insert(lines.end(), testing::kPack2Lines.begin(), testing::kPack2Lines.end());
    lines.insert(lines.end(), {"", testing::kEnd});
    testing::writeFile(directory.path() / kRecordName, recordOf(lines));
    const std::string pack2 = shownForm(
        cp932<
            u8"\n\n２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n  所持 5／27種  ">);
    const std::string notOpened =
        shownForm(cp932<u8"\n\n１：テスト用パック　test1（使用できません）　未開封\n"
                        u8"３：-俺とお前でオーバーレイネットワークを構築！-　未開封\n"
                        u8"４：-おい、シンクロしろよ-　未開封\n\n種類の数え方：">);
    const std::string counts = shownForm(cp932<u8"\n  枚数（期待値は">);
    for (const bool withCounts : {false, true}) {
        SCOPED_TRACE(withCounts);
        std::vector<std::string> arguments;
        if (withCounts) {
            arguments.emplace_back("--counts");
        }
        const std::string shown = runTally(directory, arguments).standardOutput;
        EXPECT_NE(shown.find(pack2), std::string::npos) << shown;
        EXPECT_LT(shown.find(pack2), shown.find(notOpened)) << shown;
        EXPECT_EQ(shown.find(counts) < shown.find(notOpened), withCounts) << shown;
        EXPECT_EQ(shown.find(counts), shown.rfind(counts));

        arguments.emplace_back("--all-packs");
        const std::string every = runTally(directory, arguments).standardOutput;
        std::size_t previous = 0;
        for (const std::string_view title :
             {cp932<u8"\n\n１：テスト用パック　test1（使用できません）\n  所持 0／160種  ">,
              cp932<u8"\n\n２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n  所持 "
                    u8"5／27種  ">,
              cp932<u8"\n\n３：-俺とお前でオーバーレイネットワークを構築！-\n  所持 0／45種  ">,
              cp932<u8"\n\n４：-おい、シンクロしろよ-\n  所持 0／44種  ">}) {
            const std::size_t at = every.find(shownForm(title));
            EXPECT_NE(at, std::string::npos) << every;
            EXPECT_GT(at, previous) << every;
            previous = at;
        }
        EXPECT_EQ(every.find(shownForm(cp932<u8"未開封">)), std::string::npos) << every;
    }
}

// Every output names the record it read on its first line.
std::string coverOf(std::string_view shownName, std::u8string_view runs) {
    std::string cover(cp932<u8"記録：">);
    cover += shownName;
    text::appendCp932FromUtf8(runs, cover);
    return cover + "\n";
}

// A terminal in a Shift_JIS locale types a name in code page 932: the report and the failure name
// it as it was typed, not as "?" for each byte that is not UTF-8.
TEST(TallyProgram, ANameTypedInCodePage932IsShownAsTyped) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "Windows hands a program its command line in UTF-16";
    }
    TemporaryDirectory directory;
    const std::string name(cp932<u8"記録.txt">);
    const std::string record = recordOf(kFixtureLines);
    testing::writeFile(directory.path() / name, record);
    const ProgramRun run = runTally(directory, {name});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.standardOutput.starts_with(shownForm(coverOf(name, u8"　全2回"))))
        << run.standardOutput;

    const std::string missing(cp932<u8"無い.txt">);
    EXPECT_EQ(runTally(directory, {missing}).standardError,
              shownForm(std::string(
                  cp932<u8"karunemo-tally: 無い.txt を読めません：ファイルが見つかりません\n">)));
}

// After "--" a name that starts with "-" is the record, not an option, in a directory with a
// Japanese name too.
TEST(TallyProgram, AfterTwoDashesANameStartingWithADashIsTheRecord) {
    TemporaryDirectory directory;
    const std::string record = recordOf(kFixtureLines);
    testing::writeFile(directory.path() / "-old.txt", record);
    std::filesystem::create_directory(directory.path() / u8"記録");
    testing::writeFile(directory.path() / u8"記録" / "-old.txt", record);
    struct Case {
        std::vector<std::string> arguments;
        std::string_view shownName;
        std::u8string_view runs;
    };
    // --counts dates the record for its cover, which finds no time for these runs.
    for (const Case& named : std::vector<Case>{
             {{"--", "-old.txt"}, "-old.txt", u8"　全2回"},
             {{"--counts", "--", "記録/-old.txt"},
              cp932<u8"記録/-old.txt">,
              u8"　全2回（時刻の決まらない回 2回）"},
         }) {
        SCOPED_TRACE(named.arguments.back());
        const ProgramRun run = runTally(directory, named.arguments);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardError, "");
        EXPECT_TRUE(run.standardOutput.starts_with(shownForm(coverOf(named.shownName, named.runs))))
            << run.standardOutput;
    }
}

TEST(TallyProgram, AnEmptyRecordAndOneWithoutAFinalLineEndAreRead) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / "empty.txt", "");
    const ProgramRun empty = runTally(directory, {"empty.txt"});
    EXPECT_EQ(empty.exitStatus, 0);
    EXPECT_TRUE(empty.standardOutput.starts_with(shownForm(
        coverOf("empty.txt", u8"　全0回") + std::string(cp932<u8"起動（開封開始）：0回\n"
                                                              u8"終了（開封ここまで）：0回\n"
                                                              u8"結果の行：0行\n">))))
        << empty.standardOutput;

    std::string unfinished = recordOf(kFixtureLines);
    unfinished.resize(unfinished.size() - 2);
    testing::writeFile(directory.path() / "unfinished.txt", unfinished);
    const ProgramRun run = runTally(directory, {"unfinished.txt"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.standardOutput.find(shownForm(cp932<u8"結果の行：30行\n">)), std::string::npos);
    EXPECT_EQ(run.standardOutput.find(shownForm(cp932<u8"不明な行">)), std::string::npos);
}

// The CSV's own CR LF line ends go out unconverted, even where standard output is in text mode.
TEST(TallyProgram, CsvGoesToStandardOutputAsItIs) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / kRecordName, recordOf(kFixtureLines, "\n"));
    const ProgramRun run = runTally(directory, {"--csv", "--run", "2"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput,
              testing::readFile(KARUNEMO_TEST_FIXTURES "/tally_fixture_last_run.csv"));
}

TEST(TallyProgram, OnATerminalTheReportIsShownInUtf8) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "a Windows console is tested with karunemo itself";
    }
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / kRecordName, recordOf(kFixtureLines));
    ProgramOptions options;
    options.program = KARUNEMO_TALLY_PROGRAM;
    options.workingDirectory = directory.path();
    const ProgramRun run = testing::runProgramOnTerminal(options);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(
        run.standardOutput.starts_with(testing::asBytes(u8"記録：シールド開封結果.txt　全2回\n")))
        << run.standardOutput;
}

// Help answers whatever else is on the line, and names every option.
TEST(TallyProgram, HelpExplainsTheProgram) {
    TemporaryDirectory directory;
    for (const char* help : {"-h", "--help"}) {
        const ProgramRun run = runTally(directory, {"--bogus", help});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardError, "");
        EXPECT_TRUE(run.standardOutput.starts_with(
            shownForm(cp932<u8"使い方：karunemo-tally [オプション] [--] [記録ファイル...]\n">)));
        for (const char* option : {"--runs", "--run N", "--pool", "--counts", "--csv", "--chart",
                                   "--svg FILE", "--audit", "--since TIME", "--until TIME",
                                   "--max-gap SECONDS", "--utc", "--version", "-h, --help"}) {
            EXPECT_NE(run.standardOutput.find("\n  " + std::string(option) + " "),
                      std::string::npos)
                << option;
        }
        EXPECT_NE(run.standardOutput.find(shownForm(cp932<u8"既定は 3600。">)), std::string::npos);
    }
}

// A line before the first run, then the fixture's two runs: each option on the whole record and on
// one run of it.
TEST(TallyProgram, RunsAreListedAndOneOfThemCanBeChosenForEverything) {
    TemporaryDirectory directory;
    std::vector<std::string_view> lines = {cp932<u8"地霊使いアウス">};
    lines.insert(lines.end(), kFixtureLines.begin(), kFixtureLines.end());
    const std::string record = recordOf(lines);
    testing::writeFile(directory.path() / kRecordName, record);
    const std::string_view name = cp932<u8"シールド開封結果.txt">;

    // The runs' lines; the times under them are the dating's, tested on their own.
    const auto withoutTimes = [](const std::string& listing) {
        std::string lines;
        std::size_t begin = 0;
        while (begin < listing.size()) {
            const std::size_t end = std::min(listing.find('\n', begin), listing.size() - 1) + 1;
            const std::string line = listing.substr(begin, end - begin);
            if (line.find(shownForm(cp932<u8"時刻：">)) == std::string::npos &&
                !line.starts_with(shownForm(cp932<u8"記録：">))) {
                lines += line;
            }
            begin = end;
        }
        return lines;
    };
    std::vector<std::string> listed = {"--runs"};
    const ProgramRun runs = runTally(directory, listed);
    EXPECT_EQ(runs.exitStatus, 0);
    EXPECT_EQ(withoutTimes(runs.standardOutput),
              shownForm(cp932<u8"最初の開封開始より前の行：1行（どの回にも入りません）\n"
                              u8"    回  開始行  結果の行  終了  開封したパック\n"
                              u8"     1       3        15  あり  ２×2　３×1\n"
                              u8"     2      22        15  なし  １×1　４×2\n">));
    listed.insert(listed.end(), {"--run", "-2"});
    EXPECT_EQ(withoutTimes(runTally(directory, listed).standardOutput),
              shownForm(cp932<u8"    回  開始行  結果の行  終了  開封したパック\n"
                              u8"     1       3        15  あり  ２×2　３×1\n">));

    const ProgramRun report = runTally(directory, {"--run", "last", "--counts"});
    EXPECT_EQ(report.exitStatus, 0);
    EXPECT_TRUE(report.standardOutput.starts_with(
        shownForm(coverOf(name, u8"　2回目（時刻の決まらない回 1回）") +
                  std::string(cp932<u8"2回目の開封：22行目から\n起動（開封開始）：1回\n">))))
        << report.standardOutput;
    EXPECT_EQ(runTally(directory, {"--run=1", "--pool"}).standardOutput,
              shownForm(cp932<u8"# 記録：シールド開封結果.txt　1回目\n"
                              u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n"
                              u8"2 地霊使いアウス\n"
                              u8"1 憑依装着－アウス\n"
                              u8"1 憑依装着－エリア\n"
                              u8"2 荒ぶるアウス\n"
                              u8"2 地霊術－「鉄」\n"
                              u8"1 デーモン・ビーバー\n"
                              u8"1 ギゴバイト\n"
                              u8"\n"
                              u8"３：-俺とお前でオーバーレイネットワークを構築！-\n"
                              u8"1 Ｎｏ.３９ 希望皇ホープ\n"
                              u8"1 ガンバラナイト\n"
                              u8"1 クリッター\n"
                              u8"1 死者蘇生\n"
                              u8"1 波動共鳴\n">));
    // The pool's cards alone, with no row for a card not held.
    EXPECT_EQ(runTally(directory, {"--pool", "--csv", "--run", "2"}).standardOutput,
              testing::readFile(KARUNEMO_TEST_FIXTURES "/tally_fixture_last_run_pool.csv"));
    // The whole record says that the first line belongs to no run.
    EXPECT_NE(runTally(directory, {})
                  .standardOutput.find(shownForm(cp932<u8"最初の開封開始より前の行：1行">)),
              std::string::npos);
}

// Two windows at once: both start markers, the two windows' packs line by line, both end
// markers. The first window's end marker stands among the second run's lines, and ends the first.
TEST(TallyProgram, RunsListsBothOfTwoWindowsAtOnceAsEnded) {
    TemporaryDirectory directory;
    std::vector<std::string_view> lines = {"", testing::kStart, "", testing::kStart};
    const std::vector<std::string_view> both =
        testing::lineByLine(testing::kPack2Lines, testing::kPack3Lines);
    lines.insert(lines.end(), both.begin(), both.end());
    lines.insert(lines.end(), {"", testing::kEnd, "", testing::kEnd});
    testing::writeFile(directory.path() / kRecordName, recordOf(lines));
    const ProgramRun runs = runTally(directory, {"--runs"});
    EXPECT_EQ(runs.exitStatus, 0);
    // Under the cover line; the times under the second run's line are the dating's.
    const std::string listing = runs.standardOutput.substr(runs.standardOutput.find('\n') + 1);
    EXPECT_TRUE(
        listing.starts_with(shownForm(cp932<u8"    回  開始行  結果の行  終了  開封したパック\n"
                                            u8"     1       2         0  あり  （なし）\n"
                                            u8"     2       4        10  あり  ２×1　３×1\n">)))
        << runs.standardOutput;
}

TEST(TallyProgram, ThePoolListsCountAndNameUnderEachPacksTitle) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / kRecordName, recordOf(kFixtureLines));
    const ProgramRun run = runTally(directory, {"--pool"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.standardOutput.starts_with(
        shownForm(cp932<u8"# 記録：シールド開封結果.txt　全2回\n"
                        u8"１：テスト用パック　test1（使用できません）\n"
                        u8"1 スロット１ = 7\n">)))
        << run.standardOutput;
    EXPECT_NE(run.standardOutput.find(shownForm(cp932<u8"\n２：-霊使いがパックに入ってたら開封"
                                                      u8"しちゃうかもしれない。-\n"
                                                      u8"2 地霊使いアウス\n"
                                                      u8"1 憑依装着－アウス\n">)),
              std::string::npos);
    EXPECT_NE(run.standardOutput.find(shownForm(cp932<u8"\n2 精神操作\n">)), std::string::npos);

    testing::writeFile(directory.path() / "empty.txt", "");
    const ProgramRun empty = runTally(directory, {"--pool", "empty.txt"});
    EXPECT_EQ(empty.exitStatus, 0);
    EXPECT_EQ(empty.standardOutput,
              shownForm(cp932<u8"# 記録：empty.txt　全0回\n開封したカードはありません\n">));
}

// A record that can be read only once, a pipe or a FIFO, is read once for a run counted back from
// the latest too: a second reading would find it empty, or wait for a writer that is gone.
TEST(TallyProgram, ARunIsFoundInOneReadingOfAFileAPipeOrAFifo) {
    TemporaryDirectory directory;
    std::vector<std::string_view> lines = kFixtureLines;
    lines.insert(lines.end(), {"", testing::kStart, cp932<u8"地霊使いアウス">,
                               cp932<u8"憑依装着－アウス">, cp932<u8"荒ぶるアウス">,
                               cp932<u8"地霊術－「鉄」">, cp932<u8"デーモン・ビーバー">});
    testing::writeFile(directory.path() / "record.txt", recordOf(lines));
    const std::string heading(cp932<u8"    回  開始行  結果の行  終了  開封したパック\n">);
    const std::string secondRun(cp932<u8"     2      21        15  なし  １×1　４×2\n">);
    const std::string thirdRun(cp932<u8"     3      38         5  なし  ２×1\n">);
    struct Choice {
        const char* run;
        std::string line;
    };
    const std::vector<Choice> choices = {{"last", thirdRun}, {"-2", secondRun}, {"3", thirdRun}};
    enum class Kind { File, Pipe, Fifo };
    for (const Kind kind : {Kind::File, Kind::Pipe, Kind::Fifo}) {
        if (kind != Kind::File && testing::testsWindowsProgram()) {
            continue;  // Windows has no FIFOs, and wine no /dev/stdin
        }
        for (const Choice& choice : choices) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " " + choice.run);
            ProgramOptions options =
                testing::optionsForProgramUnderTest(directory.path(), "", testing::Program::Tally);
            // A day's range keeps the dating of the times under the run's line short.
            const std::vector<std::string> selection = {"--runs", "--run", choice.run};
            options.arguments = selection;
            if (kind == Kind::File) {
                options.arguments.push_back("record.txt");
            } else if (kind == Kind::Pipe) {
                options.arguments.push_back("/dev/stdin");
                options.input = recordOf(lines);
            } else {
                // The writer ends after one reader: a second opening would wait for ever, which
                // `timeout` turns into a failure.
                std::filesystem::remove(directory.path() / "fifo");
                ASSERT_EQ(mkfifo((directory.path() / "fifo").c_str(), 0600), 0);
                options.program = "/bin/sh";
                options.arguments = {"-c", "cat record.txt > fifo & exec timeout 20 \"$@\" fifo",
                                     "sh", KARUNEMO_TALLY_PROGRAM};
                options.arguments.insert(options.arguments.end(), selection.begin(),
                                         selection.end());
                options.environment.push_back("PATH=/usr/bin:/bin");
            }
            const ProgramRun run = testing::runProgram(options);
            EXPECT_EQ(run.exitStatus, 0) << run.standardError;
            // The run's times follow its line, under the cover.
            const std::string& output = run.standardOutput;
            EXPECT_TRUE(
                output.substr(output.find('\n') + 1).starts_with(shownForm(heading + choice.line)))
                << output;
        }
    }
}

// The report follows the locale's character set through a pipe as well: code page 932 for a
// Shift_JIS locale, UTF-8 otherwise, the C locale included.
TEST(TallyProgram, ThroughAPipeTheReportFollowsTheLocale) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "Windows writes code page 932 to a pipe whatever the locale";
    }
    TemporaryDirectory directory;
    const std::string record = recordOf(kFixtureLines);
    testing::writeFile(directory.path() / kRecordName, record);
    const std::string report = coverOf(cp932<u8"シールド開封結果.txt">, u8"　全2回");
    ProgramOptions options =
        testing::optionsForProgramUnderTest(directory.path(), "", testing::Program::Tally);

    options.environment = {"LC_ALL=C"};
    EXPECT_TRUE(testing::runProgram(options).standardOutput.starts_with(shownForm(report)));

    // Debian ships no Shift_JIS locale ready made; localedef builds one from its sources.
    const std::filesystem::path locales = directory.path() / "locales";
    std::filesystem::create_directory(locales);
    const std::string build = "localedef --no-warnings=ascii -f SHIFT_JIS -i ja_JP " +
                              (locales / "ja_JP.SJIS").string() + " >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) {
        GTEST_SKIP() << "localedef cannot build a Shift_JIS locale here";
    }
    options.environment = {"LOCPATH=" + locales.string(), "LC_ALL=ja_JP.SJIS"};
    const ProgramRun run = testing::runProgram(options);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.standardOutput.starts_with(report));
}

// In the program's own words: a full disk, a standard output that the shell closed, and a reader
// that has gone while the program ignores SIGPIPE, as a parent may leave it.
TEST(TallyProgram, AnOutputThatCannotBeWrittenIsAFailureWithItsReason) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "/dev/full is a Linux device";
    }
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / kRecordName, recordOf(kFixtureLines));
    struct Case {
        const char* script;
        std::string_view reason;
    };
    const Case cases[] = {
        {"exec \"$0\" \"$1\" > /dev/full", cp932<u8"ディスクがいっぱいです">},
        {"exec \"$0\" \"$1\" >&-", cp932<u8"開かれていません">},
        // The reader closes its end before the program starts, which waits on a FIFO for that.
        {"rm -f gate status && mkfifo gate && trap '' PIPE && "
         "{ read -r _ < gate; \"$0\" \"$1\"; echo $? > status; } | { exec 0<&-; echo > gate; }; "
         "exit $(cat status)",
         cp932<u8"読む側のプログラムが終わっています">},
    };
    for (const Case& testCase : cases) {
        for (const char* option : {"--counts", "--csv", "--runs", "--help", "--chart", "--svg=-"}) {
            SCOPED_TRACE(std::string(testCase.script) + " " + option);
            ProgramOptions options;
            options.program = "/bin/sh";
            options.workingDirectory = directory.path();
            options.arguments = {"-c", testCase.script, KARUNEMO_TALLY_PROGRAM, option};
            const ProgramRun run = testing::runProgram(options);
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_EQ(run.standardError,
                      shownForm(std::string(cp932<u8"karunemo-tally: 標準出力に書けません：">) +
                                std::string(testCase.reason) + "\n"));
        }
    }
}

// The pictures' record, as an editor saved it: pack 2 six times and the test pack once over two
// runs.
std::string chartRecord() {
    return testing::readFile(KARUNEMO_TEST_FIXTURES "/chart_record.utf8.txt");
}

// `columns` for COLUMNS, or nothing for none, whatever the tests' own environment holds.
ProgramRun runTallyInColumns(const TemporaryDirectory& directory,
                             std::vector<std::string> arguments,
                             std::optional<std::string> columns) {
    ProgramOptions options =
        testing::optionsForProgramUnderTest(directory.path(), "", testing::Program::Tally);
    options.arguments = std::move(arguments);
    std::erase_if(options.launcherEnvironment,
                  [](const std::string& variable) { return variable.starts_with("COLUMNS="); });
    if (columns) {
        options.environment.push_back("COLUMNS=" + *columns);
    }
    return testing::runProgram(options);
}

// A pipe is no terminal: the chart is as wide as COLUMNS says, or 80 columns.
TEST(TallyProgram, ChartsEachPackOpenedAsWideAsColumnsSays) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / kRecordName, chartRecord());
    const ProgramRun whole = runTallyInColumns(directory, {"--chart"}, "60");
    EXPECT_EQ(whole.exitStatus, 0);
    EXPECT_EQ(whole.standardError, "");
    EXPECT_EQ(whole.standardOutput, shownForm(fixtureText("chart_record_chart.utf8.txt")));
    const ProgramRun run = runTallyInColumns(directory, {"--run", "2", "--chart"}, std::nullopt);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, shownForm(fixtureText("chart_record_run2_chart.utf8.txt")));
    // Never narrower than 40 columns.
    EXPECT_EQ(runTallyInColumns(directory, {"--chart", "--run=2"}, "10").standardOutput,
              runTallyInColumns(directory, {"--chart", "--run=2"}, "40").standardOutput);
}

// The file holds the whole picture, the same bytes as on standard output, and nothing is left
// beside it; a second run replaces it. Standard error says where a picture went, and says nothing
// of one on standard output.
TEST(TallyProgram, SvgGoesWholeToItsFileOrToStandardOutput) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / kRecordName, chartRecord());
    const ProgramRun shown = runTally(directory, {"--svg", "-"});
    EXPECT_EQ(shown.exitStatus, 0);
    EXPECT_EQ(shown.standardError, "");
    EXPECT_TRUE(shown.standardOutput.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    EXPECT_TRUE(shown.standardOutput.ends_with("</svg>\n"));
    EXPECT_NE(shown.standardOutput.find("id=\"curve-plot-2\""), std::string::npos);
    EXPECT_EQ(shown.standardOutput.find('\r'), std::string::npos);
    for (int time = 0; time < 2; ++time) {
        const ProgramRun written = runTally(directory, {"--svg", "集まり方.svg"});
        EXPECT_EQ(written.exitStatus, 0);
        EXPECT_EQ(written.standardOutput, "");
        EXPECT_EQ(written.standardError,
                  shownForm(cp932<u8"karunemo-tally: SVG を 集まり方.svg に書きました\n">));
        EXPECT_EQ(testing::readFile(directory.path() / u8"集まり方.svg"), shown.standardOutput);
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(directory.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
    // One run, one panel: pack 2 alone.
    const std::string ofRun = runTally(directory, {"--svg=-", "--run", "last"}).standardOutput;
    EXPECT_NE(ofRun.find("id=\"curve-plot-1\""), std::string::npos);
    EXPECT_EQ(ofRun.find("id=\"curve-plot-2\""), std::string::npos);
}

std::size_t entriesIn(const std::filesystem::path& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++entries;
    }
    return entries;
}

// The record is known by the file itself, under whatever name the picture is to go, and stays as
// it was; the check comes before the record is read.
TEST(TallyProgram, SvgNeverTakesTheRecordsPlaceUnderAnyName) {
    TemporaryDirectory directory;
    const std::filesystem::path record = directory.path() / kRecordName;
    testing::writeFile(record, chartRecord());
    std::filesystem::create_hard_link(record, directory.path() / "hard.txt");
    std::filesystem::create_symlink(kRecordName, directory.path() / "soft.txt");
    for (const std::u8string& name : {std::u8string(u8"./シールド開封結果.txt"), record.u8string(),
                                      std::u8string(u8"soft.txt"), std::u8string(u8"hard.txt")}) {
        const std::string typed(name.begin(), name.end());
        SCOPED_TRACE(typed);
        const ProgramRun run = runTally(directory, {"--svg", typed});
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.standardOutput, "");
        std::string message = "karunemo-tally: ";
        message += cp932<u8"--svg の書き出し先に記録ファイルは使えません：">;
        text::appendCp932FromUtf8(name, message);
        EXPECT_EQ(run.standardError, shownForm(message + "\n" + kUsageLine));
        EXPECT_EQ(testing::readFile(record), chartRecord());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "soft.txt"));
    EXPECT_EQ(entriesIn(directory.path()), 3u);
}

// An old picture gives way to a new file under its name, which a hard link made to the old one
// does not follow; a link named as the picture leads to the file replaced, and stays a link.
TEST(TallyProgram, SvgReplacesAnOldPictureWithANewFileThroughAnyLink) {
    TemporaryDirectory directory;
    const std::filesystem::path& folder = directory.path();
    testing::writeFile(folder / kRecordName, chartRecord());
    const std::string picture = runTally(directory, {"--svg=-"}).standardOutput;
    const std::string oldPicture =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n";
    testing::writeFile(folder / "old.svg", oldPicture);
    std::filesystem::create_hard_link(folder / "old.svg", folder / "old-too.svg");
    std::filesystem::create_directory(folder / "pictures");
    testing::writeFile(folder / "pictures" / "target.svg", oldPicture);
    std::filesystem::create_symlink("pictures/target.svg", folder / "linked.svg");
    for (const char* name : {"old.svg", "linked.svg"}) {
        SCOPED_TRACE(name);
        const ProgramRun run = runTally(directory, {"--svg", name});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardError,
                  shownForm("karunemo-tally: SVG " + std::string(cp932<u8"を ">) + name +
                            std::string(cp932<u8" に書きました\n">)));
    }
    EXPECT_EQ(testing::readFile(folder / "old.svg"), picture);
    EXPECT_EQ(testing::readFile(folder / "old-too.svg"), oldPicture);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "linked.svg"));
    EXPECT_EQ(testing::readFile(folder / "pictures" / "target.svg"), picture);
    EXPECT_EQ(entriesIn(folder), 5u);
    EXPECT_EQ(entriesIn(folder / "pictures"), 1u);
}

// A file that is not one of the tally's pictures is the player's: a copy of the record kept as
// backup.txt, an empty file. A picture the player may not write is kept too; POSIX lets root write
// any file, whatever its mode.
TEST(TallyProgram, SvgKeepsAFileThatIsNotAPictureOrMayNotBeWritten) {
    TemporaryDirectory directory;
    const std::filesystem::path& folder = directory.path();
    testing::writeFile(folder / kRecordName, chartRecord());
    testing::writeFile(folder / "backup.txt", chartRecord());
    testing::writeFile(folder / "empty.svg", "");
    const std::string oldPicture = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg/>\n";
    testing::writeFile(folder / "read-only.svg", oldPicture);
    std::filesystem::permissions(folder / "read-only.svg", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
    struct Case {
        const char* name;
        std::string_view reason;
        std::string kept;
    };
    std::vector<Case> cases = {
        {"backup.txt",
         cp932<u8"backup.txt "
               u8"に書けません：このプログラムが書き出したファイルではないので、置き換えません\n">,
         chartRecord()},
        {"empty.svg",
         cp932<u8"empty.svg "
               u8"に書けません：このプログラムが書き出したファイルではないので、置き換えません\n">,
         ""},
    };
    if (testing::testsWindowsProgram() || geteuid() != 0) {
        cases.push_back({"read-only.svg",
                         cp932<u8"read-only.svg に書けません：書き込む権限がありません\n">,
                         oldPicture});
    }
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ProgramRun run = runTally(directory, {"--svg", testCase.name});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, shownForm("karunemo-tally: " + std::string(testCase.reason)));
        EXPECT_EQ(testing::readFile(folder / testCase.name), testCase.kept);
    }
    EXPECT_EQ(entriesIn(folder), 4u);
}

// As help does, the version wins over a mistake beside it.
TEST(TallyProgram, VersionIsTheProjects) {
    TemporaryDirectory directory;
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--version"},
                                                      {"--bogus", "--version"},
                                                      {"--version", "a", "b"}}) {
        const ProgramRun run = runTally(directory, arguments);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardOutput, redirectedForm("karunemo-tally " KARUNEMO_VERSION "\n"));
        EXPECT_EQ(run.standardError, "");
    }
}

// `name` in the folder `folder` as the program joins them: with the platform's separator.
std::string inFolder(std::string_view folder, std::string_view name) {
    return std::string(folder) + (testing::testsWindowsProgram() ? "\\" : "/") + std::string(name);
}

// A folder of the tests' as the program names it in full: on Windows through wine's drive Z,
// which is the root of this machine's file system.
std::string fullName(const std::filesystem::path& folder) {
    std::string name = std::filesystem::canonical(folder).string();
    if (testing::testsWindowsProgram()) {
        std::ranges::replace(name, '/', '\\');
        name = "Z:" + name;
    }
    return name;
}

// A folder named as the record is looked in for the record under its usual name, which the cover
// shows joined to the folder's.
TEST(TallyProgram, AFolderIsLookedInForTheRecordUnderItsUsualName) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() / "games");
    testing::writeFile(directory.path() / "games" / kRecordName, recordOf(kFixtureLines));
    const std::string usualName(cp932<u8"シールド開封結果.txt">);
    const std::string full = (directory.path() / "games").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string cover;
    };
    const std::vector<Case> cases = {
        {{"games"}, coverOf(inFolder("games", usualName), u8"　全2回")},
        {{"games/"}, coverOf("games/" + usualName, u8"　全2回")},
        {{"--pool", full}, "# " + coverOf(inFolder(full, usualName), u8"　全2回")},
        {{"--counts", "--run", "1", "--", "games"},
         coverOf(inFolder("games", usualName), u8"　1回目（時刻の決まらない回 1回）")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.arguments.back());
        const ProgramRun run = runTally(directory, testCase.arguments);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardError, "");
        EXPECT_TRUE(run.standardOutput.starts_with(shownForm(testCase.cover)))
            << run.standardOutput;
    }
}

// Under its usual name the record is not there before karunemo has opened a pack: the message
// names the folder searched in full and says what to do. A name the player gave, and any other
// failure, say only why.
TEST(TallyProgram, WithNoRecordTheFolderSearchedIsNamedWithWhatToDo) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() / "empty");
    std::filesystem::create_directories(directory.path() / "nested" / kRecordName);
    const std::string usualName(cp932<u8"シールド開封結果.txt">);
    const auto noRecord = [&](std::string_view shownName, const std::filesystem::path& folder) {
        return std::string(shownName) +
               std::string(cp932<u8" を読めません：ファイルが見つかりません（探したフォルダー：">) +
               fullName(folder) +
               std::string(cp932<u8"。カルネモでパックを開封してから使うか、記録ファイルの名前を指"
                                 u8"定してください）\n">);
    };
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{}, noRecord(usualName, directory.path())},
        {{"--audit"}, noRecord(usualName, directory.path())},
        {{"empty"}, noRecord(inFolder("empty", usualName), directory.path() / "empty")},
        {{"--counts", "./empty/"}, noRecord("./empty/" + usualName, directory.path() / "empty")},
        {{"missing.txt"},
         std::string(cp932<u8"missing.txt を読めません：ファイルが見つかりません\n">)},
        {{"nested"},
         inFolder("nested", usualName) +
             std::string(cp932<u8" を読めません：ファイルではなくフォルダーです\n">)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.arguments.empty() ? "(none)" : testCase.arguments.back());
        const ProgramRun run = runTally(directory, testCase.arguments);
        EXPECT_EQ(run.exitStatus,
                  testCase.arguments == std::vector<std::string>{"--audit"} ? 2 : 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, shownForm("karunemo-tally: " + testCase.reason));
    }
}

TEST(TallyProgram, FailuresSayWhyOnStandardErrorWithTheirOwnStatus) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() / "folder");
    testing::writeFile(directory.path() / "a.txt", "");
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        // After the program's name; a usage error's is followed by the usage line.
        std::string_view reason;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, 2, cp932<u8"不明なオプションです：--bogus\n">},
        {{"-"}, 2, cp932<u8"不明なオプションです：-\n">},
        {{"--pools"}, 2, cp932<u8"不明なオプションです：--pools（--pool のことですか）\n">},
        // What the player typed comes back without its control characters.
        {{"--bo\x07gus"}, 2, cp932<u8"不明なオプションです：--bo?gus\n">},
        {{"--run", "\x1b[31m"},
         2,
         cp932<u8"--run には回の番号（1から）、last、-1、-2…を指定してください：?[31m\n">},
        {{""}, 2, cp932<u8"記録ファイルの名前が空です\n">},
        {{"--run", "3", "a.txt"},
         2,
         cp932<u8"その回の開封はありません：--run 3（記録にある開封は0回です）\n">},
        {{"--run", "-1", "a.txt"},
         2,
         cp932<u8"その回の開封はありません：--run -1（パックを開封した回は0回です）\n">},
        {{"--run=last", "a.txt"},
         2,
         cp932<u8"その回の開封はありません：--run last（パックを開封した回は0回です）\n">},
        {{"--run", "99999999999999999999", "a.txt"},
         2,
         cp932<u8"その回の開封はありません：--run "
               u8"99999999999999999999（記録にある開封は0回です）\n">},
        {{"--run", "x"},
         2,
         cp932<u8"--run には回の番号（1から）、last、-1、-2…を指定してください：x\n">},
        {{"--run"}, 2, cp932<u8"--run の後に回の番号（1から）、last、-1、-2…を指定してください\n">},
        {{"--runs", "--csv"}, 2, cp932<u8"--runs と --csv は一緒に使えません\n">},
        {{"--counts", "--pool"}, 2, cp932<u8"--pool と --counts は一緒に使えません\n">},
        {{"--svg", "a.svg", "a.txt", "記録.txt"},
         2,
         cp932<u8"--svg "
               u8"の図は記録ファイル一つから描きます（記録ファイルを一つだけ指定してください）\n">},
        {{"--svg", "folder", "a.txt"},
         1,
         cp932<u8"folder に書けません：同じ名前のフォルダーがあります\n">},
        {{"--svg"},
         2,
         cp932<u8"--svg の後に書き出すファイルの名前（標準出力なら -）を指定してください\n">},
        {{"--svg", "a.txt", "a.txt"},
         2,
         cp932<u8"--svg の書き出し先に記録ファイルは使えません：a.txt\n">},
        {{"--svg=シールド開封結果.txt"},
         2,
         cp932<u8"--svg の書き出し先に記録ファイルは使えません：シールド開封結果.txt\n">},
        {{"--chart", "--pool"}, 2, cp932<u8"--pool と --chart は一緒に使えません\n">},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.arguments.empty() ? "(none)" : testCase.arguments.front());
        const std::string message = "karunemo-tally: " + std::string(testCase.reason) +
                                    (testCase.exitStatus == 2 ? kUsageLine : "");
        const ProgramRun run = runTally(directory, testCase.arguments);
        EXPECT_EQ(run.exitStatus, testCase.exitStatus);
        EXPECT_EQ(run.standardOutput, "");
        if (testing::testsWindowsProgram() && testCase.exitStatus == 1) {
            // Windows gives its own reasons: the message up to the reason must match.
            const std::string upToReason = message.substr(0, message.find(cp932<u8"：">) + 2);
            EXPECT_TRUE(run.standardError.starts_with(shownForm(upToReason))) << run.standardError;
        } else {
            EXPECT_EQ(run.standardError, shownForm(message));
        }
    }
}

// 2026-12-12 09:20:00 UTC.
constexpr std::uint32_t kSealedRunStart = 1'797'067'200;

// A sealed run of three packs of pack 2, the second opened `secondGap` seconds after the first,
// the third a minute later; the record written a minute after that.
void writeSealedRun(const TemporaryDirectory& directory, std::uint32_t secondGap) {
    testing::DatedRecord record;
    record.startRun();
    record.open(4, kSealedRunStart);
    record.open(3, kSealedRunStart + secondGap);
    record.open(4, kSealedRunStart + secondGap + 60);
    const std::filesystem::path path = directory.path() / kRecordName;
    testing::writeFile(path, record.record());
    const std::uint32_t written = kSealedRunStart + secondGap + 120;
    const utimbuf times{written, written};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

// The pictures of the record in the working directory, 60 columns wide, its times in UTC.
ProgramRun runPictureInUtc(const TemporaryDirectory& directory,
                           std::vector<std::string> arguments) {
    ProgramOptions options =
        testing::optionsForProgramUnderTest(directory.path(), "", testing::Program::Tally);
    options.arguments = std::move(arguments);
    std::erase_if(options.launcherEnvironment,
                  [](const std::string& variable) { return variable.starts_with("COLUMNS="); });
    options.environment.insert(options.environment.end(), {"COLUMNS=60", "TZ=UTC0"});
    return testing::runProgram(options);
}

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The pictures date the record for their header: the run's time and the audit's verdict, then the
// packs opened (each over 10 packs, well before its 99 % point) and a line for each of the others,
// a title too long cut with "…". --counts' cover gains the time; the report's stays undated.
TEST(TallyProgram, PicturesOfASealedRunOpenWithItsDatedCoverAndShowWhatWasOpenedFirst) {
    TemporaryDirectory directory;
    writeSealedRun(directory, 40);
    const ProgramRun chart = runPictureInUtc(directory, {"--chart"});
    EXPECT_EQ(chart.exitStatus, 0);
    EXPECT_EQ(chart.standardError, "");
    EXPECT_EQ(chart.standardOutput, shownForm(fixtureText("sealed_run_chart.utf8.txt")));

    const ProgramRun svg = runPictureInUtc(directory, {"--svg", "-"});
    EXPECT_EQ(svg.exitStatus, 0);
    const std::string& picture = svg.standardOutput;
    std::size_t at = 0;
    for (std::u8string_view part : {
             u8"<title>カルネモの記録：集めた種類と偏り　記録：シールド開封結果.txt　全1回"
             u8"（2026-12-12 09:20:00 ～ 09:21:40 +00:00）　開封したパック 3個　監査：どのパック"
             u8"も記録の順に説明できます</title>",
             // Wrapped to the page's width, between the times.
             u8"<text class=\"header\" x=\"16.0\" y=\"58.0\" font-size=\"20\">記録：シールド開封"
             u8"結果.txt　全1回（2026-12-12 09:20:00 </text>",
             u8"<text class=\"header\" x=\"16.0\" y=\"86.0\" font-size=\"20\">～ 09:21:40 "
             u8"+00:00）</text>",
             u8"font-size=\"20\">開封したパック "
             u8"3個　監査：どのパックも記録の順に説明できます</text>",
             u8">３：-俺とお前でオーバーレイネットワークを構築！-</text>",
             u8">あなたは帯の中（50 パーセンタイル）</text>",
             u8">スロット１・スロット２・スロット３・スロット４・スロット５</text>",
             u8">抽選が少なくて偏りを判断できません（あと",
             u8">４：-おい、シンクロしろよ-</text>",
             u8">あなたは帯の中（74 パーセンタイル）</text>",
             u8">１：テスト用パック　test1（使用できません）　未開封</text>",
             u8">２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-　未開封</text>",
         }) {
        at = picture.find(testing::asBytes(part), at);
        ASSERT_NE(at, std::string::npos) << testing::asBytes(part);
    }
    // Every slot of a pack or two is too few to judge: no fairness plot.
    EXPECT_EQ(picture.find("class=\"plot\""), std::string::npos);
    EXPECT_EQ(picture.find("README"), std::string::npos);

    // The text outputs in the form a pipe gets them, which is code page 932 with CR LF from the
    // Windows build.
    EXPECT_TRUE(runPictureInUtc(directory, {"--counts"})
                    .standardOutput.starts_with(
                        shownForm(cp932<u8"記録：シールド開封結果.txt　全1回（2026-12-12 09:20:00 "
                                        u8"～ 09:21:40 +00:00）\n">)));
    EXPECT_TRUE(
        runPictureInUtc(directory, {})
            .standardOutput.starts_with(shownForm(cp932<u8"記録：シールド開封結果.txt　全1回\n">)));
}

// Packs opened a second or two apart: each standing and each pack's fairness says that their draws
// are not independent, and where the README tells more.
TEST(TallyProgram, PicturesSayWhenPacksWereOpenedBackToBack) {
    TemporaryDirectory directory;
    writeSealedRun(directory, 2);
    const std::string chart = runPictureInUtc(directory, {"--chart"}).standardOutput;
    const std::string note(cp932<u8"1～2秒おきに開けたパックの抽選は独立ではありません\n"
                                 u8"（README「Packs opened back to back」）\n">);
    EXPECT_EQ(occurrences(chart, shownForm(note)), 2u) << chart;
    EXPECT_NE(chart.find(shownForm(std::string(cp932<u8"パーセンタイル）\n">) + note)),
              std::string::npos);
    const std::string svg = runPictureInUtc(directory, {"--svg", "-"}).standardOutput;
    for (std::u8string_view line : {u8">1～2秒おきに開けたパックの抽選は独立ではありません</text>",
                                    u8">（README「Packs opened back to back」）</text>"}) {
        EXPECT_EQ(occurrences(svg, testing::asBytes(line)), 4u) << testing::asBytes(line);
    }
    // A cover says nothing of it.
    EXPECT_EQ(runPictureInUtc(directory, {"--counts"}).standardOutput.find("README"),
              std::string::npos);
}

// Under --all-packs every pack is drawn, one not opened with its curve from nothing.
TEST(TallyProgram, EveryPackIsDrawnUnderAllPacks) {
    TemporaryDirectory directory;
    writeSealedRun(directory, 40);
    const std::string chart = runPictureInUtc(directory, {"--chart", "--all-packs"}).standardOutput;
    EXPECT_EQ(occurrences(chart, shownForm(cp932<u8"パーセンタイル）">)), 4u) << chart;
    EXPECT_EQ(chart.find(shownForm(cp932<u8"未開封">)), std::string::npos);
    const std::string svg =
        runPictureInUtc(directory, {"--svg", "-", "--all-packs"}).standardOutput;
    EXPECT_NE(svg.find("curve-plot-4"), std::string::npos);
    EXPECT_EQ(svg.find(testing::asBytes(u8"未開封")), std::string::npos);
}

// A record whose only pack opened is pack 2: its SVG draws pack 2 first and lists the others.
TEST(TallyProgram, SvgDrawsThePacksOpenedThenListsTheOthers) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / kRecordName, chartRecord());
    const std::string svg = runTally(directory, {"--run", "2", "--svg", "-"}).standardOutput;
    EXPECT_NE(svg.find("curve-plot-1"), std::string::npos);
    EXPECT_EQ(svg.find("curve-plot-2"), std::string::npos);
    std::size_t at = 0;
    for (std::u8string_view part :
         {u8">２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-</text>",
          u8">１：テスト用パック　test1（使用できません）　未開封</text>",
          u8">３：-俺とお前でオーバーレイネットワークを構築！-　未開封</text>",
          u8">４：-おい、シンクロしろよ-　未開封</text>"}) {
        at = svg.find(testing::asBytes(part), at);
        ASSERT_NE(at, std::string::npos) << testing::asBytes(part);
    }
}

}  // namespace
}  // namespace karunemo::tally
