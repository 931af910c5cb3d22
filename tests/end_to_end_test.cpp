// Whole runs of the built program: piped input, a fresh working directory, and the exact bytes it
// leaves on standard output and in the record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "results_log/results_log.h"
#include "support/menu_screen.h"
#include "support/pack_fixture.h"
#include "support/program_run.h"
#include "support/program_under_test.h"
#include "support/record_name.h"
#include "support/record_warning.h"
#include "support/temporary_directory.h"
#include "text/cp932_literal.h"
#include "text/line_ends.h"

namespace karunemo {
namespace {

using testing::banner;
using testing::kRecordName;
using testing::menuScreen;
using testing::ProgramOptions;
using testing::ProgramRun;
using testing::redirectedForm;
using testing::TemporaryDirectory;

std::int64_t now() {
    return std::chrono::floor<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ProgramRun runKarunemo(const TemporaryDirectory& directory, std::string input) {
    return testing::runProgram(
        testing::optionsForProgramUnderTest(directory.path(), std::move(input)));
}

TEST(EndToEnd, ChoosingZeroAtOnceShowsOneMenuAndRecordsOnlyTheStartMarker) {
    TemporaryDirectory directory;
    const ProgramRun run = runKarunemo(directory, "0\n");
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput, redirectedForm(banner() + menuScreen(0)));
    EXPECT_EQ(run.standardError, "");
    // CR LF, 開封開始 (8A 4A 95 95 8A 4A 8E 6E), CR LF
    EXPECT_EQ(testing::readFile(directory.path() / kRecordName),
              "\r\n\x8A\x4A\x95\x95\x8A\x4A\x8E\x6E\r\n");
}

TEST(EndToEnd, EachPackIsSeededFromTheClockAfterItsWait) {
    const testing::PackFixture fixture;
    for (int pack = 1; pack <= 4; ++pack) {
        SCOPED_TRACE(pack);
        TemporaryDirectory directory;
        const std::int64_t before = now();
        const ProgramRun run = runKarunemo(directory, std::to_string(pack) + "\n0\n");
        const std::int64_t after = now();
        ASSERT_EQ(run.exitStatus, 0) << run.standardError;

        const std::string record = testing::readFile(directory.path() / kRecordName);
        bool matched = false;
        // The clock is read after the one-second wait, so not before `before + 1`.
        for (std::int64_t seed = before + 1; seed <= after && !matched; ++seed) {
            const std::string lines = fixture.drawnLines(pack, static_cast<std::uint32_t>(seed));
            const std::string expectedOutput = redirectedForm(
                banner() + menuScreen(0) + std::string(testing::kAnnounceLines[pack - 1].cp932) +
                std::string(testing::kOpeningText.cp932) + lines + menuScreen(1));
            const std::string expectedRecord =
                text::withCrLf(std::string(results_log::kStartMarker) + lines +
                               std::string(results_log::kEndMarker));
            matched = run.standardOutput == expectedOutput && record == expectedRecord;
        }
        EXPECT_TRUE(matched) << "no seed from " << before + 1 << " to " << after
                             << " gives this run; record:\n"
                             << record;
    }
}

// The tally dates the packs that the program opened inside the seconds the test ran: each pack's
// clock reading comes after its one-second wait, and each is a second or more after the one
// before.
TEST(EndToEnd, TheTallyDatesThePacksOpenedWithinTheSecondsTheTestRan) {
    TemporaryDirectory directory;
    const std::int64_t before = now();
    const ProgramRun run = runKarunemo(directory, "3\n4\n1\n3\n0\n");
    const std::int64_t after = now();
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;

    testing::ProgramOptions options =
        testing::optionsForProgramUnderTest(directory.path(), "", testing::Program::Tally);
    options.arguments = {"--audit", "--csv", "--utc"};
    const ProgramRun audit = testing::runProgram(options);
    EXPECT_EQ(audit.exitStatus, 0) << audit.standardOutput << audit.standardError;
    // Rows after the header: run,line,pack,time,verdict, the time as 2026-12-18T05:03:12+00:00.
    std::vector<std::int64_t> seconds;
    std::vector<int> packs;
    std::size_t row = audit.standardOutput.find("\r\n");
    while (row != std::string::npos && row + 2 < audit.standardOutput.size()) {
        const std::size_t end = audit.standardOutput.find("\r\n", row + 2);
        const std::string line = audit.standardOutput.substr(row + 2, end - row - 2);
        std::vector<std::string> fields(1);
        for (const char character : line) {
            if (character == ',') {
                fields.emplace_back();
            } else {
                fields.back() += character;
            }
        }
        ASSERT_EQ(fields.size(), 5u) << line;
        std::tm utc{};
        ASSERT_NE(strptime(fields[3].c_str(), "%Y-%m-%dT%H:%M:%S", &utc), nullptr) << line;
        seconds.push_back(timegm(&utc));
        packs.push_back(std::stoi(fields[2]));
        row = end;
    }
    EXPECT_EQ(packs, (std::vector<int>{3, 4, 1, 3}));
    ASSERT_EQ(seconds.size(), 4u);
    EXPECT_GE(seconds.front(), before + 1);
    EXPECT_LE(seconds.back(), after);
    for (std::size_t pack = 1; pack < seconds.size(); ++pack) {
        EXPECT_GE(seconds[pack], seconds[pack - 1] + 1);
    }
}

TEST(EndToEnd, AnOldRecordIsKeptAndTheRunAppendedUnderTheUtf8Name) {
    TemporaryDirectory directory;
    const std::string old = "\r\n\x8A\x4A\x95\x95\x8A\x4A\x8E\x6E\r\nold line without end";
    testing::writeFile(directory.path() / kRecordName, old);
    const ProgramRun run = runKarunemo(directory, "5\n7\n0\n");
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput,
              redirectedForm(banner() + menuScreen(0) + std::string(testing::kAnswerToFive.cp932) +
                             menuScreen(0) + std::string(testing::kAnswerToAWrongNumber.cp932) +
                             menuScreen(0)));
    EXPECT_EQ(testing::readFile(directory.path() / kRecordName),
              old + text::withCrLf(results_log::kStartMarker));
    // One file, named シールド開封結果.txt in UTF-8 so that a listing shows the name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names,
              std::vector<std::string>{"\xE3\x82\xB7\xE3\x83\xBC\xE3\x83\xAB\xE3\x83\x89"
                                       "\xE9\x96\x8B\xE5\xB0\x81\xE7\xB5\x90\xE6\x9E\x9C.txt"});
}

// Choice 5 and then 0, typed as a console may give them: full-width digits from a Japanese input
// method, in code page 932 (a Windows console) or UTF-8 (a Linux terminal), an ideographic space,
// and CR LF line ends.
TEST(EndToEnd, ChoicesAreReadInEachFormAConsoleGivesThem) {
    const std::string cp932Input(text::cp932<u8"\u3000５\n０\n">);
    for (const std::string& input :
         {cp932Input, testing::asBytes(u8"\u3000５\n０\n"), std::string("5\r\n0\r\n")}) {
        SCOPED_TRACE(::testing::PrintToString(input));
        TemporaryDirectory directory;
        const ProgramRun run = runKarunemo(directory, input);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(run.standardOutput,
                  redirectedForm(banner() + menuScreen(0) +
                                 std::string(testing::kAnswerToFive.cp932) + menuScreen(0)));
    }
}

// With a directory, a FIFO or a broken link where the record should be, no append works: the run
// goes on as ever, and standard error gets one warning for all seven failures, naming the file and
// the reason.
TEST(EndToEnd, ARecordThatCannotBeWrittenIsWarnedOfOnceAndTheRunGoesOn) {
    struct Case {
        const char* name;
        void (*block)(const std::filesystem::path& record);
        std::string_view reason;
    };
    const Case cases[] = {
        {"a directory",
         [](const std::filesystem::path& record) { std::filesystem::create_directory(record); },
         text::cp932<u8"同じ名前のフォルダーがあります">},
        {"a FIFO that no one reads",
         [](const std::filesystem::path& record) { ASSERT_EQ(mkfifo(record.c_str(), 0666), 0); },
         text::cp932<u8"通常のファイルではありません">},
        {"a link into a folder that does not exist",
         [](const std::filesystem::path& record) {
             std::filesystem::create_symlink("no-such-folder/record.txt", record);
         },
         text::cp932<u8"リンク先にたどり着けません">},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        c.block(directory.path() / kRecordName);
        const ProgramRun run = runKarunemo(directory, "1\n0\n");
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_TRUE(run.standardOutput.starts_with(redirectedForm(banner() + menuScreen(0))));
        EXPECT_TRUE(run.standardOutput.ends_with(redirectedForm(menuScreen(1))));
        EXPECT_EQ(run.standardError, redirectedForm(testing::recordWarning(c.reason)));
    }
}

TEST(EndToEnd, ARecordSavedAsUtf16IsWarnedOfAndAppendedToAllTheSame) {
    TemporaryDirectory directory;
    const std::filesystem::path record = directory.path() / kRecordName;
    // カ (U+30AB) in UTF-16, little endian, after its byte-order mark.
    const std::string old("\xFF\xFE\xAB\x30\r\0\n\0", 8);
    testing::writeFile(record, old);
    const ProgramRun run = runKarunemo(directory, "0\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, redirectedForm(testing::recordSavedAsUtf16Warning()));
    EXPECT_EQ(testing::readFile(record), old + text::withCrLf(results_log::kStartMarker));
}

TEST(EndToEnd, OnATerminalTheTextsAreShownInUtf8) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "the Windows program's console: OnAWindowsConsoleTheTextsAreShown...";
    }
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        SCOPED_TRACE(locale);
        TemporaryDirectory directory;
        ProgramOptions options = testing::optionsForProgramUnderTest(directory.path(), "5\n0\n");
        options.environment = {locale};
        const ProgramRun run = testing::runProgramOnTerminal(options);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(run.standardOutput,
                  testing::asBytes(testing::kBannerUtf8 + testing::kFirstMenuUtf8) +
                      std::string(testing::kAnswerToFive.utf8) +
                      testing::asBytes(testing::kFirstMenuUtf8));
        // The record stays code page 932 whatever the console shows.
        EXPECT_EQ(testing::readFile(directory.path() / kRecordName),
                  "\r\n\x8A\x4A\x95\x95\x8A\x4A\x8E\x6E\r\n");
    }
}

// A Shift_JIS terminal takes the code page 932 bytes as they are. The locale is made for the test
// alone, since a system need not have it.
TEST(EndToEnd, OnAShiftJisTerminalTheTextsAreTheCodePage932Bytes) {
    if (testing::testsWindowsProgram()) {
        GTEST_SKIP() << "the Windows program's console: OnAWindowsConsoleTheTextsAreShown...";
    }
    if (std::system("command -v localedef >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "localedef is not installed, so no Shift_JIS locale can be made";
    }
    TemporaryDirectory locales;
    const std::filesystem::path locale = locales.path() / "ja_JP.SJIS";
    // localedef warns that Shift_JIS is not ASCII-compatible and exits with 1, yet makes it.
    const std::string makeLocale =
        "localedef -i ja_JP -f SHIFT_JIS '" + locale.string() + "' >/dev/null 2>&1";
    const int localedefStatus = std::system(makeLocale.c_str());
    ASSERT_TRUE(std::filesystem::is_directory(locale))
        << "no locale made by: " << makeLocale << " (status " << localedefStatus << ")";

    TemporaryDirectory directory;
    ProgramOptions options = testing::optionsForProgramUnderTest(directory.path(), "5\n0\n");
    options.environment = {"LOCPATH=" + locales.path().string(), "LC_ALL=ja_JP.SJIS"};
    const ProgramRun run = testing::runProgramOnTerminal(options);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput,
              banner() + menuScreen(0) + std::string(testing::kAnswerToFive.cp932) + menuScreen(0));
}

// What a Windows console on a terminal leaves of the screen's text once its own control sequences
// (ESC [ ... letter: cursor shown and hidden, and the like) and its carriage returns are taken out.
std::string screenText(std::string_view terminalOutput) {
    std::string text;
    for (std::size_t position = 0; position < terminalOutput.size(); ++position) {
        const char byte = terminalOutput[position];
        if (byte == '\x1B' && position + 1 < terminalOutput.size() &&
            terminalOutput[position + 1] == '[') {
            position += 2;
            while (position < terminalOutput.size() &&
                   !std::isalpha(static_cast<unsigned char>(terminalOutput[position]))) {
                ++position;
            }
        } else if (byte != '\r') {
            text += byte;
        }
    }
    return text;
}

// Under wine a console is drawn on the terminal it was started from, in the terminal's UTF-8.
// With LC_ALL=C.UTF-8 the console's code page is 437 and the ANSI code page 1252, in which code
// page 932 bytes would show as mojibake and a narrow file name would be wrong; the texts go to
// the console as UTF-16 and the record is opened by its wide name, so both stay right.
TEST(EndToEnd, OnAWindowsConsoleTheTextsAreShownWhateverItsCodePage) {
    if (!testing::testsWindowsProgram()) {
        GTEST_SKIP() << "only the Windows program has a console of its own";
    }
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=ja_JP.UTF-8"}) {
        SCOPED_TRACE(locale);
        TemporaryDirectory directory;
        // Enter on a terminal sends CR, which the console reads as the end of a line.
        ProgramOptions options = testing::optionsForProgramUnderTest(directory.path(), "5\r0\r");
        options.environment = {locale};
        const ProgramRun run = testing::runProgramOnTerminal(options);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        // The console echoes each line it reads for the program, after the menu that asked for it.
        EXPECT_EQ(screenText(run.standardOutput),
                  testing::asBytes(testing::kBannerUtf8 + testing::kFirstMenuUtf8 + u8"5\n") +
                      std::string(testing::kAnswerToFive.utf8) +
                      testing::asBytes(testing::kFirstMenuUtf8 + u8"0\n"));
        EXPECT_EQ(testing::readFile(directory.path() / kRecordName),
                  "\r\n\x8A\x4A\x95\x95\x8A\x4A\x8E\x6E\r\n");
    }
}

}  // namespace
}  // namespace karunemo
