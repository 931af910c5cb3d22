#include "results_log/results_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "support/record_warning.h"
#include "support/temporary_directory.h"

namespace karunemo::results_log {
namespace {

using testing::readFile;
using testing::RecordingConsole;
using testing::recordWarning;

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
    const std::string warning = recordWarning(text::cp932<u8"同じ名前のフォルダーがあります">);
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

// Only a regular file is a record: a FIFO that no one reads must not hold the run up, and a device
// such as /dev/full or /dev/null is not written either.
TEST_F(ResultsFileTest, ANameTakenByAFifoOrADeviceIsWarnedOfWithoutWaiting) {
    struct Case {
        const char* name;
        void (*block)(const std::filesystem::path& record);
    };
    const Case cases[] = {
        {"a FIFO",
         [](const std::filesystem::path& record) { ASSERT_EQ(mkfifo(record.c_str(), 0666), 0); }},
        {"a link to /dev/full",
         [](const std::filesystem::path& record) {
             std::filesystem::create_symlink("/dev/full", record);
         }},
        {"a link to /dev/null",
         [](const std::filesystem::path& record) {
             std::filesystem::create_symlink("/dev/null", record);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingConsole warnings;
        ResultsFile file(warnings);
        c.block(record_);
        file.appendText("lost\n");
        EXPECT_EQ(warnings.shown, recordWarning(text::cp932<u8"通常のファイルではありません">));
        std::filesystem::remove(record_);
    }
}

// The working directory is there; what cannot be reached is the place the link leads to.
TEST_F(ResultsFileTest, ALinkThatLeadsNowhereIsWarnedOfAsSuch) {
    testing::writeFile(directory_.path() / "a-file", "");
    for (const char* target : {"no-such-folder/record.txt", "a-file/record.txt", "itself"}) {
        SCOPED_TRACE(target);
        RecordingConsole warnings;
        ResultsFile file(warnings);
        std::filesystem::create_symlink(target == std::string_view("itself")
                                            ? std::filesystem::path(kResultsFileNameOnDisk)
                                            : std::filesystem::path(target),
                                        record_);
        file.appendText("lost\n");
        EXPECT_EQ(warnings.shown, recordWarning(text::cp932<u8"リンク先にたどり着けません">));
        std::filesystem::remove(record_);
    }
}

// Other runs take the lock for one write; one that keeps it is not waited for beyond a moment.
TEST_F(ResultsFileTest, ARecordKeptLockedByAnotherProgramIsWarnedOfAndNotWaitedFor) {
    testing::writeFile(record_, "old\r\n");
    const int holder = open(record_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    file_.appendText("lost\n");
    EXPECT_EQ(warnings_.shown, recordWarning(text::cp932<u8"ほかのプログラムが使っています">));
    EXPECT_EQ(readFile(record_), "old\r\n");

    close(holder);
    file_.appendText("kept\n");
    EXPECT_EQ(readFile(record_), "old\r\nkept\r\n");
}

// An editor may save the record again as UTF-16; the program still appends its code page 932
// texts, and says once a run that the record is in another form.
TEST_F(ResultsFileTest, ARecordSavedAsUtf16IsWarnedOfOnceAndStillAppendedTo) {
    const std::string warning = testing::recordSavedAsUtf16Warning();
    for (const std::string mark : {"\xFF\xFE", "\xFE\xFF"}) {
        SCOPED_TRACE(mark == "\xFF\xFE" ? "little endian" : "big endian");
        const std::string old = mark + std::string("x\0y\0", 4);
        testing::writeFile(record_, old);
        RecordingConsole warnings;
        ResultsFile file(warnings);
        file.appendText("one\n");
        file.appendText("two\n");
        EXPECT_EQ(warnings.shown, warning);
        EXPECT_EQ(readFile(record_), old + "one\r\ntwo\r\n");
    }
    // A record that merely starts with one of those bytes is no UTF-16.
    testing::writeFile(record_, "\xFF");
    RecordingConsole warnings;
    ResultsFile file(warnings);
    file.appendText("one\n");
    EXPECT_EQ(warnings.shown, "");
}

TEST_F(ResultsFileTest, TooManyOpenFilesIsGivenInJapanese) {
    // Once through every path first: the sanitizers' first check of a virtual call needs a
    // descriptor of its own, and there will be none left.
    std::filesystem::create_directory(record_);
    file_.appendText("warned\n");
    std::filesystem::remove(record_);
    file_.appendText("kept\n");
    std::filesystem::remove(record_);
    const std::string primed = warnings_.shown;

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &previous), 0);
    rlimit lowered = previous;
    lowered.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> taken;
    for (int descriptor; (descriptor = open("/dev/null", O_RDONLY)) >= 0;) {
        taken.push_back(descriptor);
    }
    file_.appendText("lost\n");
    for (const int descriptor : taken) {
        close(descriptor);
    }
    setrlimit(RLIMIT_NOFILE, &previous);
    EXPECT_EQ(warnings_.shown,
              primed + recordWarning(text::cp932<u8"開いているファイルが多すぎます">));
    EXPECT_FALSE(std::filesystem::exists(record_));
}

}  // namespace
}  // namespace karunemo::results_log
