// Replacing a file whole: the new bytes or the old file under the name, never half of either, and
// nothing left beside it; never the file kept, nor one that is not the caller's own. And telling
// two names of one file from the names of two.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "support/temporary_directory.h"

namespace karunemo::platform {
namespace {

using testing::TemporaryDirectory;

// The caller's own files start with "own", or with "mine" for a second kind.
constexpr std::array<std::string_view, 2> kOwnStarts = {"own", "mine"};
constexpr ReplaceLimits kOwnFilesOnly{{}, kOwnStarts};

std::size_t entriesIn(const std::filesystem::path& directory) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
        ++entries;
    }
    return entries;
}

TEST(ReplaceFile, WritesANewFileAndReplacesAnOwnOne) {
    TemporaryDirectory directory;
    const auto path = directory.path() / u8"集め方.svg";
    EXPECT_EQ(replaceFile(path.u8string(), "own first", kOwnFilesOnly).failure, FileFailure::None);
    EXPECT_EQ(testing::readFile(path), "own first");
    const std::string large = "mine" + std::string(3'000'000, 'x');
    EXPECT_EQ(replaceFile(path.u8string(), large, kOwnFilesOnly).failure, FileFailure::None);
    EXPECT_EQ(testing::readFile(path), large);
    EXPECT_EQ(replaceFile(path.u8string(), "", kOwnFilesOnly).failure, FileFailure::None);
    EXPECT_EQ(testing::readFile(path), "");
    EXPECT_EQ(entriesIn(directory.path()), 1u);
}

TEST(ReplaceFile, SaysWhyAndLeavesNothingWhenItCannot) {
    TemporaryDirectory directory;
    const auto inTheWay = directory.path() / "picture.svg";
    std::filesystem::create_directory(inTheWay);
    testing::writeFile(inTheWay / "kept", "kept");
    EXPECT_EQ(replaceFile(inTheWay.u8string(), "own", kOwnFilesOnly).failure,
              FileFailure::DirectoryInTheWay);
    EXPECT_EQ(testing::readFile(inTheWay / "kept"), "kept");
    EXPECT_EQ(
        replaceFile((directory.path() / "missing" / "picture.svg").u8string(), "own", kOwnFilesOnly)
            .failure,
        FileFailure::NotFound);
    std::filesystem::create_symlink("round", directory.path() / "round");
    EXPECT_EQ(replaceFile((directory.path() / "round").u8string(), "own", kOwnFilesOnly).failure,
              FileFailure::PlaceUnreachable);
    EXPECT_EQ(entriesIn(directory.path()), 2u);
}

// Root may write anything, but a device is no file to replace.
TEST(ReplaceFile, LeavesADeviceAlone) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    EXPECT_EQ(replaceFile(u8"/dev/full", "own", kOwnFilesOnly).failure,
              FileFailure::NotRegularFile);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// The kept file is known by the file itself, whichever name leads to it, even when it starts as
// the caller's own files do; a file that starts otherwise is someone else's. Each stays as it was,
// with nothing left beside it.
TEST(ReplaceFile, KeepsTheKeptFileUnderAnyNameAndFilesNotItsOwn) {
    TemporaryDirectory directory;
    const std::filesystem::path& folder = directory.path();
    const auto record = folder / u8"記録.txt";
    testing::writeFile(record, "own record");
    std::filesystem::create_hard_link(record, folder / "hard.txt");
    std::filesystem::create_symlink(u8"記録.txt", folder / "soft.txt");
    std::filesystem::create_directory(folder / "sub");
    testing::writeFile(folder / "backup.txt", "a copy of the record");
    testing::writeFile(folder / "empty.svg", "");
    // The limits hold the record's name as a view: the name itself must outlive them.
    const std::u8string recordName = record.u8string();
    const ReplaceLimits limits{recordName, kOwnStarts};
    struct Case {
        std::filesystem::path name;
        FileFailure failure;
    };
    const Case cases[] = {
        {record, FileFailure::KeptFile},
        {folder / "sub" / ".." / u8"記録.txt", FileFailure::KeptFile},
        {folder / "hard.txt", FileFailure::KeptFile},
        {folder / "soft.txt", FileFailure::KeptFile},
        {folder / "backup.txt", FileFailure::ForeignFile},
        {folder / "empty.svg", FileFailure::ForeignFile},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(replaceFile(testCase.name.u8string(), "own picture", limits).failure,
                  testCase.failure);
    }
    EXPECT_EQ(testing::readFile(record), "own record");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "soft.txt"));
    EXPECT_EQ(testing::readFile(folder / "backup.txt"), "a copy of the record");
    EXPECT_EQ(testing::readFile(folder / "empty.svg"), "");
    EXPECT_EQ(entriesIn(folder), 6u);
}

// A link under the name is followed, through a chain and from the folder each link lies in, and
// the file at its end replaced, or made when the link leads where nothing is yet: the links stay.
TEST(ReplaceFile, ReplacesTheFileThatALinkLeadsTo) {
    TemporaryDirectory directory;
    const std::filesystem::path& folder = directory.path();
    std::filesystem::create_directory(folder / "pictures");
    testing::writeFile(folder / "pictures" / "target.svg", "own old");
    std::filesystem::create_symlink("target.svg", folder / "pictures" / "near.svg");
    std::filesystem::create_symlink("pictures/near.svg", folder / "far.svg");
    EXPECT_EQ(replaceFile((folder / "far.svg").u8string(), "own new", kOwnFilesOnly).failure,
              FileFailure::None);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "far.svg"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "pictures" / "near.svg"));
    EXPECT_EQ(testing::readFile(folder / "pictures" / "target.svg"), "own new");

    std::filesystem::create_symlink("pictures/later.svg", folder / "later.svg");
    EXPECT_EQ(replaceFile((folder / "later.svg").u8string(), "own later", kOwnFilesOnly).failure,
              FileFailure::None);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "later.svg"));
    EXPECT_EQ(testing::readFile(folder / "pictures" / "later.svg"), "own later");
    EXPECT_EQ(entriesIn(folder), 3u);
    EXPECT_EQ(entriesIn(folder / "pictures"), 3u);
}

TEST(SameFile, IsTheFileItselfWhateverTheNames) {
    TemporaryDirectory directory;
    const std::filesystem::path& folder = directory.path();
    testing::writeFile(folder / u8"記録.txt", "record");
    testing::writeFile(folder / "copy.txt", "record");
    std::filesystem::create_hard_link(folder / u8"記録.txt", folder / "hard.txt");
    std::filesystem::create_symlink(u8"記録.txt", folder / "soft.txt");
    std::filesystem::create_directory(folder / "sub");
    const std::filesystem::path record = folder / u8"記録.txt";
    struct Case {
        const char* what;
        std::filesystem::path other;
        bool same;
    };
    const Case cases[] = {
        {"the same name", record, true},
        {"another spelling", folder / "sub" / ".." / u8"記録.txt", true},
        {"a hard link", folder / "hard.txt", true},
        {"a symbolic link", folder / "soft.txt", true},
        {"a copy", folder / "copy.txt", false},
        {"a folder", folder / "sub", false},
        {"a missing file", folder / "missing.txt", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        EXPECT_EQ(sameFile(record.u8string(), testCase.other.u8string()), testCase.same);
        EXPECT_EQ(sameFile(testCase.other.u8string(), record.u8string()), testCase.same);
    }
    EXPECT_FALSE(
        sameFile((folder / "missing.txt").u8string(), (folder / "missing.txt").u8string()));
    // A name relative to the working directory leads to the same file as its full path.
    const testing::WorkingDirectoryChange change(folder);
    EXPECT_TRUE(sameFile(u8"./記録.txt", record.u8string()));
}

}  // namespace
}  // namespace karunemo::platform
