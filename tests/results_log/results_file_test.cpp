#include "results_log/results_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fakes.h"
#include "support/temporary_directory.h"

namespace karunemo::results_log {
namespace {

using testing::readFile;
using testing::RecordingConsole;

class ResultsFileTest : public ::testing::Test {
  protected:
    testing::TemporaryDirectory directory_;
    testing::WorkingDirectoryChange change_{directory_.path()};
    const std::filesystem::path record_ = directory_.path() / kResultsFileNameOnDisk;
    RecordingConsole warnings_;
    ResultsFile file_{warnings_};
};

TEST_F(ResultsFileTest, CreatesTheFileAndWritesEachLineFeedAsCrLf) {
    file_.appendText(kStartMarker);
    file_.appendText("a\n\nb");
    EXPECT_EQ(readFile(record_), "\r\n\x8A\x4A\x95\x95\x8A\x4A\x8E\x6E\r\na\r\n\r\nb");
    EXPECT_EQ(warnings_.shown, "");
}

TEST_F(ResultsFileTest, KeepsWhatTheFileHeldAndAppendsAfterIt) {
    // Old bytes of any kind, a last line without its line end among them, stay as they are.
    const std::string old = "old\r\nrecord\n\x81\x40 no line end";
    testing::writeFile(record_, old);
    file_.appendText("x\n");
    EXPECT_EQ(readFile(record_), old + "x\r\n");
}

TEST_F(ResultsFileTest, WarnsOnceForARunOfFailuresAndAgainOnlyAfterASuccess) {
    // A directory in the file's place: no one, not even root, can append to it.
    std::filesystem::create_directory(record_);
    file_.appendText("one\n");
    file_.appendText("two\n");
    const std::string warning(text::cp932<u8"警告：結果ファイル「シールド開封結果."
                                          u8"txt」に記録できませんでした（Is a directory）\n">);
    EXPECT_EQ(warnings_.shown, warning);
    EXPECT_TRUE(warnings_.everythingFlushed());

    std::filesystem::remove(record_);
    file_.appendText("three\n");
    EXPECT_EQ(readFile(record_), "three\r\n");
    std::filesystem::remove(record_);
    std::filesystem::create_directory(record_);
    file_.appendText("four\n");
    EXPECT_EQ(warnings_.shown, warning + warning);
}

TEST_F(ResultsFileTest, AFullDiskIsReportedToo) {
    std::filesystem::create_symlink("/dev/full", record_);
    file_.appendText("lost\n");
    EXPECT_NE(warnings_.shown.find("No space left on device"), std::string::npos)
        << warnings_.shown;
}

}  // namespace
}  // namespace karunemo::results_log
