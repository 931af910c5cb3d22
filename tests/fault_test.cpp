// The built program under faults: a record that cannot be written, a working directory that goes
// away, a standard output whose reader has gone, input cut short, and SIGKILL mid-pack. In each
// the program must not hang or crash, and the record must hold only whole lines that were shown.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "packs/pack_opener.h"
#include "results_log/results_log.h"
#include "support/program_run.h"
#include "support/program_session.h"
#include "support/record_lines.h"
#include "support/record_name.h"
#include "support/record_warning.h"
#include "support/system_call_fault.h"
#include "support/temporary_directory.h"
#include "text/cp932_literal.h"

namespace karunemo {
namespace {

namespace fs = std::filesystem;
using testing::kRecordName;
using testing::ProgramOptions;
using testing::ProgramRun;
using testing::ProgramSession;
using testing::SessionSetup;
using testing::TemporaryDirectory;

ProgramOptions optionsIn(const fs::path& directory, std::string input = {}) {
    ProgramOptions options;
    options.program = KARUNEMO_PROGRAM;
    options.input = std::move(input);
    options.workingDirectory = directory;
    return options;
}

std::vector<std::string> recordLinesIn(const fs::path& file) {
    return testing::recordLines(testing::readFile(file));
}

// The reasons the warning gives, code page 932.
const std::string kDirectoryInTheWay(text::cp932<u8"同じ名前のフォルダーがあります">);
const std::string kNotRegularFile(text::cp932<u8"通常のファイルではありません">);
const std::string kNoSuchDirectory(text::cp932<u8"作業フォルダーが見つかりません">);

// Each warning is one line naming the record and then the reason, in brackets.
void expectWarnings(const std::string& standardError, const std::vector<std::string>& reasons) {
    const std::vector<std::string> lines = testing::textLines(standardError);
    ASSERT_EQ(lines.size(), reasons.size()) << standardError;
    EXPECT_TRUE(standardError.ends_with('\n'));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t name = lines[i].find(results_log::kResultsFileName);
        EXPECT_NE(name, std::string::npos) << lines[i];
        EXPECT_TRUE(lines[i].ends_with(std::string(text::cp932<u8"（">) + reasons[i] +
                                       std::string(text::cp932<u8"）">)))
            << lines[i];
    }
}

// A run that opened one pack and ended by choice 0 showed all of this, whatever its record did.
void expectOnePackShown(const ProgramRun& run) {
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.standardOutput.starts_with(testing::banner() + testing::menuScreen(0)));
    EXPECT_TRUE(run.standardOutput.ends_with(testing::menuScreen(1)));
    EXPECT_EQ(testing::resultLinesShown(run.standardOutput).size(), packs::kSlotsPerPack);
}

TEST(Faults, ARecordThatCannotBeWrittenIsWarnedOfOnceAndTheRunGoesOn) {
    struct Case {
        const char* name;
        void (*block)(const fs::path& record);
        const std::string& reason;
    };
    const Case cases[] = {
        {"a directory in its place", [](const fs::path& record) { fs::create_directory(record); },
         kDirectoryInTheWay},
        {"a link to a full disk",
         [](const fs::path& record) { fs::create_symlink("/dev/full", record); }, kNotRegularFile},
        // Opened for writing the usual way, a FIFO that no one reads would hold the run up before
        // its banner.
        {"a FIFO that no one reads",
         [](const fs::path& record) { ASSERT_EQ(mkfifo(record.c_str(), 0666), 0); },
         kNotRegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        c.block(directory.path() / kRecordName);
        const ProgramRun run = testing::runProgram(optionsIn(directory.path(), "1\n0\n"));
        expectOnePackShown(run);
        expectWarnings(run.standardError, {c.reason});
    }
}

// The system call under the append fails for real, as root too, with each error that the warning
// gives in words of its own; the program's record is left as it was, its run goes on.
TEST(Faults, EachUsualCauseOfAFailedAppendIsGivenInJapanese) {
    struct Case {
        int error;
        std::string_view reason;
    };
    const Case cases[] = {
        {EACCES, text::cp932<u8"書き込む権限がありません">},
        {ENOSPC, text::cp932<u8"ディスクがいっぱいです">},
        {EROFS, text::cp932<u8"読み取り専用のファイルシステムです">},
        {EDQUOT, text::cp932<u8"ディスク使用量の上限を超えています">},
        {EIO, text::cp932<u8"入出力エラーが起きました">},
    };
    for (const Case& c : cases) {
        for (const char* call : {"open", "write"}) {
            SCOPED_TRACE(std::string(call) + " failing with " + std::strerror(c.error));
            TemporaryDirectory directory;
            const fs::path record = directory.path() / kRecordName;
            const std::string old = "old\r\n";
            testing::writeFile(record, old);
            ProgramOptions options = optionsIn(directory.path(), "0\n");
            options.environment = testing::environmentFailing({call, c.error});
            const ProgramRun run = testing::runProgram(options);
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_TRUE(run.standardOutput.ends_with(testing::menuScreen(0)));
            EXPECT_EQ(run.standardError, testing::recordWarning(c.reason));
            EXPECT_EQ(testing::readFile(record), old);
        }
    }
}

// karunemo-tally says in the same words why it cannot read the record, worded for a read; in
// UTF-8, as its locale asks.
TEST(Faults, TheTallysReadFailuresAreGivenInJapanese) {
    struct Case {
        const char* call;
        int error;
        std::u8string_view reason;
    };
    const Case cases[] = {
        {"open", EACCES, u8"読む権限がありません"},
        {"read", EIO, u8"入出力エラーが起きました"},
        {"open", EMFILE, u8"開いているファイルが多すぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " failing with " + std::strerror(c.error));
        TemporaryDirectory directory;
        testing::writeFile(directory.path() / kRecordName, "\r\n");
        ProgramOptions options = optionsIn(directory.path());
        options.program = KARUNEMO_TALLY_PROGRAM;
        options.environment = testing::environmentFailing({c.call, c.error});
        const ProgramRun run = testing::runProgram(options);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardError,
                  testing::asBytes(u8"karunemo-tally: シールド開封結果.txt を読めません：") +
                      testing::asBytes(c.reason) + "\n");
    }
}

// A FIFO with a reader would take the record's bytes, and a pack would be lost in it.
TEST(Faults, AFifoWithAReaderIsNotWrittenEither) {
    TemporaryDirectory directory;
    const fs::path record = directory.path() / kRecordName;
    ASSERT_EQ(mkfifo(record.c_str(), 0666), 0);
    const int reader = open(record.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const ProgramRun run = testing::runProgram(optionsIn(directory.path(), "0\n"));
    char byte = 0;
    EXPECT_EQ(read(reader, &byte, 1), 0);
    close(reader);
    EXPECT_EQ(run.exitStatus, 0);
    expectWarnings(run.standardError, {kNotRegularFile});
}

TEST(Faults, ARecordThatFailsAgainAfterItWorkedIsWarnedOfAgain) {
    TemporaryDirectory directory;
    const fs::path record = directory.path() / kRecordName;
    fs::create_directory(record);
    ProgramSession session(optionsIn(directory.path()));
    ASSERT_TRUE(session.waitForOutput(testing::menuScreen(0)));

    fs::remove(record);
    session.write("1\n");
    ASSERT_TRUE(session.waitForOutput(testing::menuScreen(1)));
    const fs::path firstPack = directory.path() / "first-pack";
    fs::rename(record, firstPack);
    fs::create_symlink("/dev/full", record);
    session.write("1\n0\n");
    const ProgramRun run = session.finish();

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.standardOutput.ends_with(testing::menuScreen(2)));
    // The start marker failed, the first pack worked, the second pack and the end marker failed.
    expectWarnings(run.standardError, {kDirectoryInTheWay, kNotRegularFile});
    const std::vector<std::string> shown = testing::resultLinesShown(run.standardOutput);
    ASSERT_EQ(shown.size(), 2 * packs::kSlotsPerPack);
    EXPECT_EQ(recordLinesIn(firstPack),
              std::vector<std::string>(shown.begin(), shown.begin() + packs::kSlotsPerPack));
}

TEST(Faults, AWorkingDirectoryRemovedWhileTheProgramRunsIsWarnedOf) {
    TemporaryDirectory directory;
    const fs::path workingDirectory = directory.path() / "run";
    fs::create_directory(workingDirectory);
    ProgramSession session(optionsIn(workingDirectory));
    ASSERT_TRUE(session.waitForOutput(testing::menuScreen(0)));

    // A second link keeps what the record held when its directory went away.
    const fs::path kept = directory.path() / "kept";
    fs::create_hard_link(workingDirectory / kRecordName, kept);
    fs::remove_all(workingDirectory);
    session.write("1\n0\n");
    const ProgramRun run = session.finish();

    expectOnePackShown(run);
    expectWarnings(run.standardError, {kNoSuchDirectory});
    EXPECT_EQ(recordLinesIn(kept), testing::expectedRecordLines({}, false));
}

// A closed standard output ends the program as SIGPIPE does, even when it was started with that
// signal ignored, and nothing that did not reach the output is recorded.
TEST(Faults, AStandardOutputWhoseReaderHasGoneEndsTheProgramBeforeAnyUnshownLineIsRecorded) {
    for (const bool ignored : {false, true}) {
        for (const bool closedDuringTheWait : {false, true}) {
            SCOPED_TRACE(std::string(ignored ? "SIGPIPE ignored" : "SIGPIPE default") +
                         (closedDuringTheWait ? ", closed during the wait" : ", closed at start"));
            TemporaryDirectory directory;
            SessionSetup setup;
            setup.brokenPipeIgnored = ignored;
            setup.outputClosed = !closedDuringTheWait;
            ProgramSession session(optionsIn(directory.path(), "1\n0\n"), setup);
            if (closedDuringTheWait) {
                ASSERT_TRUE(session.waitForOutput(packs::kOpeningText));
                session.closeOutput();
            }
            const ProgramRun run = session.finish();
            EXPECT_EQ(run.terminatingSignal, SIGPIPE);
            EXPECT_EQ(run.standardError, "");
            EXPECT_EQ(recordLinesIn(directory.path() / kRecordName),
                      testing::expectedRecordLines({}, false));
        }
    }
}

TEST(Faults, InputCutAtAnyByteEndsTheRunCleanly) {
    // Two packs, the second chosen with a full-width digit, around words that are no choice; the
    // last choice follows an ideographic space.
    const std::string script = testing::asBytes(u8"1\nx y\n+5\n-7\n２\n　0\n");
    const std::size_t fullWidthTwo = script.find("\xEF\xBC\x92");  // U+FF12 FULLWIDTH DIGIT TWO

    // Every cut runs at once, each in its own directory: the packs' waits overlap.
    std::vector<std::unique_ptr<TemporaryDirectory>> directories;
    std::vector<std::unique_ptr<ProgramSession>> sessions;
    for (std::size_t cut = 0; cut <= script.size(); ++cut) {
        directories.push_back(std::make_unique<TemporaryDirectory>());
        sessions.push_back(std::make_unique<ProgramSession>(
            optionsIn(directories.back()->path(), script.substr(0, cut))));
        sessions.back()->closeInput();
    }
    for (std::size_t cut = 0; cut <= script.size(); ++cut) {
        SCOPED_TRACE("input cut after " + std::to_string(cut) + " bytes");
        const ProgramRun run = sessions[cut]->finish();
        const int packsChosen = (cut >= 1 ? 1 : 0) + (cut >= fullWidthTwo + 3 ? 1 : 0);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardError, "");
        EXPECT_TRUE(run.standardOutput.starts_with(testing::banner() + testing::menuScreen(0)));
        EXPECT_TRUE(run.standardOutput.ends_with(testing::menuScreen(packsChosen)));
        const std::vector<std::string> shown = testing::resultLinesShown(run.standardOutput);
        EXPECT_EQ(shown.size(), packsChosen * packs::kSlotsPerPack);
        EXPECT_EQ(recordLinesIn(directories[cut]->path() / kRecordName),
                  testing::expectedRecordLines(shown, true));
    }
}

TEST(Faults, SigkillDuringThePacksWaitLeavesOnlyTheStartMarker) {
    TemporaryDirectory directory;
    ProgramSession session(optionsIn(directory.path(), "1\n0\n"));
    ASSERT_TRUE(session.waitForOutput(packs::kOpeningText));
    session.kill();
    const ProgramRun run = session.finish();
    EXPECT_EQ(run.terminatingSignal, SIGKILL);
    EXPECT_EQ(recordLinesIn(directory.path() / kRecordName),
              testing::expectedRecordLines({}, false));
}

TEST(Faults, SigkillBetweenResultLinesLeavesTheLinesShownSoFar) {
    // The output pipe is made one page long and filled by the test during the wait, all but room
    // for the test pack's first line ("スロット１ = N\n", 15 or 16 bytes): the program then blocks
    // showing its second line, with the first one shown and recorded.
    const long page = sysconf(_SC_PAGESIZE);
    constexpr long kRoom = 16;
    TemporaryDirectory directory;
    SessionSetup setup;
    setup.outputPipeSize = static_cast<int>(page);
    setup.outputWritableByTest = true;
    ProgramSession session(optionsIn(directory.path(), "1\n0\n"), setup);
    ASSERT_EQ(fcntl(session.outputWriteEnd(), F_GETPIPE_SZ), page);
    ASSERT_TRUE(session.waitForOutput(packs::kOpeningText));
    const std::size_t fillerStart = session.outputSoFar().size();
    const std::string filler(static_cast<std::size_t>(page - kRoom), '.');
    ASSERT_EQ(write(session.outputWriteEnd(), filler.data(), filler.size()),
              static_cast<ssize_t>(filler.size()));

    const fs::path record = directory.path() / kRecordName;
    const std::string startMarker = testing::readFile(record);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!testing::readFile(record).substr(startMarker.size()).ends_with("\r\n") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    session.kill();
    const ProgramRun run = session.finish();

    EXPECT_EQ(run.terminatingSignal, SIGKILL);
    const std::string shownAfterFiller = run.standardOutput.substr(fillerStart + filler.size());
    const std::vector<std::string> shown = testing::resultLinesShown(shownAfterFiller);
    ASSERT_EQ(shown.size(), 1u) << shownAfterFiller;
    EXPECT_EQ(recordLinesIn(record), testing::expectedRecordLines(shown, false));
}

}  // namespace
}  // namespace karunemo
