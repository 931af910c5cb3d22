// Whole runs of the built karunemo-tally: which file it reads, what it writes where, and its exit
// statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record_fixture.h"
#include "support/program_run.h"
#include "support/program_under_test.h"
#include "support/record_name.h"
#include "support/temporary_directory.h"
#include "tally/tally_csv.h"
#include "tally/tally_report.h"
#include "tally/tally_texts.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

using testing::kFixtureLines;
using testing::kRecordName;
using testing::ProgramOptions;
using testing::ProgramRun;
using testing::recordOf;
using testing::redirectedForm;
using testing::tallyOf;
using testing::TemporaryDirectory;
using text::cp932;

ProgramRun runTally(const TemporaryDirectory& directory, std::vector<std::string> arguments) {
    ProgramOptions options =
        testing::optionsForProgramUnderTest(directory.path(), "", testing::Program::Tally);
    options.arguments = std::move(arguments);
    return testing::runProgram(options);
}

TEST(TallyProgram, ReadsTheRecordInTheWorkingDirectoryOrTheOneNamed) {
    TemporaryDirectory directory;
    const std::string record = recordOf(kFixtureLines);
    testing::writeFile(directory.path() / kRecordName, record);
    const std::string expected =
        reportText(tallyOf(record), cp932<u8"シールド開封結果.txt">, false);

    const ProgramRun byDefault = runTally(directory, {});
    EXPECT_EQ(byDefault.exitStatus, 0);
    EXPECT_EQ(byDefault.standardOutput, redirectedForm(expected));
    EXPECT_EQ(byDefault.standardError, "");

    // A name that starts with "-" after "--", in a directory with a Japanese name.
    std::filesystem::create_directory(directory.path() / u8"記録");
    testing::writeFile(directory.path() / u8"記録" / "-old.txt", record);
    const ProgramRun named = runTally(directory, {"--counts", "--", "記録/-old.txt"});
    EXPECT_EQ(named.exitStatus, 0);
    EXPECT_EQ(named.standardOutput,
              redirectedForm(reportText(tallyOf(record), cp932<u8"記録/-old.txt">, true)));
}

// After "--" a name that starts with "-" is the record, not an option. Its report names it in
// ASCII, which reads the same in any character set the report is written in.
TEST(TallyProgram, AfterTwoDashesANameStartingWithADashIsTheRecord) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / "-old.txt", recordOf(kFixtureLines));
    const ProgramRun run = runTally(directory, {"--", "-old.txt"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    EXPECT_NE(run.standardOutput.find("-old.txt"), std::string::npos) << run.standardOutput;
}

TEST(TallyProgram, AnEmptyRecordAndOneWithoutAFinalLineEndAreRead) {
    TemporaryDirectory directory;
    testing::writeFile(directory.path() / "empty.txt", "");
    const ProgramRun empty = runTally(directory, {"empty.txt"});
    EXPECT_EQ(empty.exitStatus, 0);
    EXPECT_EQ(empty.standardOutput, redirectedForm(reportText(tallyOf(""), "empty.txt", false)));

    std::string unfinished = recordOf(kFixtureLines);
    unfinished.resize(unfinished.size() - 2);
    testing::writeFile(directory.path() / "unfinished.txt", unfinished);
    const ProgramRun run = runTally(directory, {"unfinished.txt"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.standardOutput.find(redirectedForm(cp932<u8"結果の行：30行\n">)),
              std::string::npos);
    EXPECT_EQ(run.standardOutput.find(cp932<u8"不明な行">), std::string::npos);
}

// The CSV's own CR LF line ends go out unconverted, even where standard output is in text mode.
TEST(TallyProgram, CsvGoesToStandardOutputAsItIs) {
    TemporaryDirectory directory;
    const std::string record = recordOf(kFixtureLines, "\n");
    testing::writeFile(directory.path() / kRecordName, record);
    const ProgramRun run = runTally(directory, {"--csv"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, csvText(tallyOf(record)));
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
    std::string expected;
    text::appendUtf8FromCp932(
        reportText(tallyOf(recordOf(kFixtureLines)), cp932<u8"シールド開封結果.txt">, false),
        expected);
    EXPECT_EQ(run.standardOutput, expected);
}

TEST(TallyProgram, HelpExplainsTheProgram) {
    TemporaryDirectory directory;
    for (const char* help : {"-h", "--help"}) {
        const ProgramRun run = runTally(directory, {"--bogus", help});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardOutput, redirectedForm(kHelp));
    }
}

TEST(TallyProgram, VersionIsTheProjects) {
    TemporaryDirectory directory;
    const ProgramRun run = runTally(directory, {"--version"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, redirectedForm("karunemo-tally " KARUNEMO_VERSION "\n"));
    EXPECT_EQ(run.standardError, "");
}

TEST(TallyProgram, FailuresSayWhyOnStandardErrorWithTheirOwnStatus) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() / "folder");
    testing::writeFile(directory.path() / "a.txt", "");
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        std::string message;
    };
    const std::string name = "karunemo-tally: ";
    const std::vector<Case> cases = {
        {{},
         1,
         name + std::string(
                    cp932<u8"シールド開封結果.txt を読めません：No such file or directory\n">)},
        {{"folder"}, 1, name + std::string(cp932<u8"folder を読めません：Is a directory\n">)},
        {{"--bogus"},
         2,
         name + std::string(cp932<u8"不明なオプションです：--bogus\n">) + std::string(kUsage)},
        {{"-"}, 2, name + std::string(cp932<u8"不明なオプションです：-\n">) + std::string(kUsage)},
        {{"a.txt", "記録.txt"},
         2,
         name + std::string(cp932<u8"記録ファイルは一つだけ指定してください：記録.txt\n">) +
             std::string(kUsage)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.arguments.empty() ? "(none)" : testCase.arguments.front());
        const ProgramRun run = runTally(directory, testCase.arguments);
        EXPECT_EQ(run.exitStatus, testCase.exitStatus);
        EXPECT_EQ(run.standardOutput, "");
        if (testing::testsWindowsProgram() && testCase.exitStatus == 1) {
            // Windows gives its own reasons: the message up to the reason must match.
            const std::string upToReason =
                testCase.message.substr(0, testCase.message.find(cp932<u8"：">) + 2);
            EXPECT_TRUE(run.standardError.starts_with(redirectedForm(upToReason)))
                << run.standardError;
        } else {
            EXPECT_EQ(run.standardError, redirectedForm(testCase.message));
        }
    }
}

}  // namespace
}  // namespace karunemo::tally
