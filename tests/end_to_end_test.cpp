// Whole runs of the built program: piped input, a fresh working directory, and the exact bytes it
// leaves on standard output and in the record.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "menu/menu_texts.h"
#include "packs/draw_generator.h"
#include "packs/pack_catalogue.h"
#include "packs/pack_opener.h"
#include "results_log/results_log.h"
#include "support/menu_screen.h"
#include "support/program_run.h"
#include "support/temporary_directory.h"
#include "text/number_text.h"

namespace karunemo {
namespace {

using testing::ProgramOptions;
using testing::ProgramRun;
using testing::TemporaryDirectory;

const std::filesystem::path kRecordName{results_log::kResultsFileNameOnDisk};

std::int64_t now() {
    return std::chrono::floor<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string banner() {
    return std::string(menu::kDescriptionHeading) + std::string(menu::kTitle);
}

std::string menuScreen(int opened) {
    std::string screen(text::NumberText(menu::kCounterFormat, opened).view());
    screen += menu::kChoosePackPrompt;
    for (std::string_view entry : menu::kMenuEntries) {
        screen += entry;
    }
    return screen;
}

// The five result lines of `pack` for the clock reading `seed`.
std::string resultLines(const packs::PackSpec& pack, std::int64_t seed) {
    packs::DrawGenerator generator;
    generator.reseed(static_cast<std::uint32_t>(seed));
    std::string lines;
    for (const packs::SlotSpec& slot : pack.slots) {
        const int entry = generator.drawIndex(slot.size());
        if (slot.kind == packs::SlotKind::Named) {
            lines.append(slot.names[entry - 1]).append("\n");
        } else {
            lines.append(text::NumberText(slot.labelFormat, entry).view());
        }
    }
    return lines;
}

std::string withCrLf(std::string_view text) {
    std::string converted;
    for (char byte : text) {
        if (byte == '\n') {
            converted += '\r';
        }
        converted += byte;
    }
    return converted;
}

ProgramRun runKarunemo(const TemporaryDirectory& directory, std::string input) {
    ProgramOptions options;
    options.program = KARUNEMO_PROGRAM;
    options.input = std::move(input);
    options.workingDirectory = directory.path();
    return testing::runProgram(options);
}

TEST(EndToEnd, ChoosingZeroAtOnceShowsOneMenuAndRecordsOnlyTheStartMarker) {
    TemporaryDirectory directory;
    const ProgramRun run = runKarunemo(directory, "0\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, banner() + menuScreen(0));
    EXPECT_EQ(run.standardError, "");
    // CR LF, 開封開始 (8A 4A 95 95 8A 4A 8E 6E), CR LF
    EXPECT_EQ(testing::readFile(directory.path() / kRecordName),
              "\r\n\x8A\x4A\x95\x95\x8A\x4A\x8E\x6E\r\n");
}

TEST(EndToEnd, EachCardPackIsSeededFromTheClockAfterItsWait) {
    for (const packs::PackSpec* pack : packs::PackCatalogue::kPacks) {
        SCOPED_TRACE(pack->menuNumber);
        TemporaryDirectory directory;
        const std::int64_t before = now();
        const ProgramRun run = runKarunemo(directory, std::to_string(pack->menuNumber) + "\n0\n");
        const std::int64_t after = now();
        ASSERT_EQ(run.exitStatus, 0);

        const std::string record = testing::readFile(directory.path() / kRecordName);
        bool matched = false;
        // The clock is read after the one-second wait, so not before `before + 1`.
        for (std::int64_t seed = before + 1; seed <= after && !matched; ++seed) {
            const std::string lines = resultLines(*pack, seed);
            const std::string expectedOutput =
                banner() + menuScreen(0) + std::string(pack->announceLine) +
                std::string(packs::kOpeningText) + lines + menuScreen(1);
            const std::string expectedRecord =
                withCrLf(std::string(results_log::kStartMarker) + lines +
                         std::string(results_log::kEndMarker));
            matched = run.standardOutput == expectedOutput && record == expectedRecord;
        }
        EXPECT_TRUE(matched) << "no seed from " << before + 1 << " to " << after
                             << " gives this run; record:\n"
                             << record;
    }
}

TEST(EndToEnd, AnOldRecordIsKeptAndTheRunAppendedUnderTheUtf8Name) {
    TemporaryDirectory directory;
    const std::string old = "\r\n\x8A\x4A\x95\x95\x8A\x4A\x8E\x6E\r\nold line without end";
    testing::writeFile(directory.path() / kRecordName, old);
    const ProgramRun run = runKarunemo(directory, "5\n7\n0\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, banner() + menuScreen(0) +
                                      std::string(menu::kInPreparationTitle) +
                                      std::string(menu::kStillInPreparation) + menuScreen(0) +
                                      std::string(menu::kChooseCorrectNumber) + menuScreen(0));
    EXPECT_EQ(testing::readFile(directory.path() / kRecordName),
              old + withCrLf(results_log::kStartMarker));
    // One file, named シールド開封結果.txt in UTF-8 so that a listing shows the name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names,
              std::vector<std::string>{"\xE3\x82\xB7\xE3\x83\xBC\xE3\x83\xAB\xE3\x83\x89"
                                       "\xE9\x96\x8B\xE5\xB0\x81\xE7\xB5\x90\xE6\x9E\x9C.txt"});
}

TEST(EndToEnd, ARecordThatCannotBeWrittenCostsOneWarningAndTheRunGoesOn) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() / kRecordName);
    const ProgramRun run = runKarunemo(directory, "1\n0\n");
    EXPECT_EQ(run.exitStatus, 0);
    // Standard output is as it always is: the banner, the pack and the menus.
    EXPECT_TRUE(run.standardOutput.starts_with(banner() + menuScreen(0) +
                                               std::string(packs::kTestPack.announceLine)));
    EXPECT_TRUE(run.standardOutput.ends_with(menuScreen(1)));
    // Seven appends fail in a row (start marker, five lines, end marker): one warning line.
    const std::string warning =
        std::string(
            text::cp932<u8"警告：結果ファイル「シールド開封結果.txt」に記録できませんでした（">) +
        "Is a directory" + std::string(text::cp932<u8"）\n">);
    EXPECT_EQ(run.standardError, warning);
}

TEST(EndToEnd, OnATerminalTheTextsAreShownInUtf8) {
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        SCOPED_TRACE(locale);
        TemporaryDirectory directory;
        ProgramOptions options;
        options.program = KARUNEMO_PROGRAM;
        options.input = "5\n0\n";
        options.workingDirectory = directory.path();
        options.environment = {locale};
        const ProgramRun run = testing::runProgramOnTerminal(options);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(
            run.standardOutput,
            testing::asBytes(testing::kBannerUtf8 + testing::kFirstMenuUtf8 +
                             u8"-生贄帝アドバンス-\nはまだ準備中です\n" + testing::kFirstMenuUtf8));
        // The record stays code page 932 whatever the console shows.
        EXPECT_EQ(testing::readFile(directory.path() / kRecordName),
                  "\r\n\x8A\x4A\x95\x95\x8A\x4A\x8E\x6E\r\n");
    }
}

}  // namespace
}  // namespace karunemo
