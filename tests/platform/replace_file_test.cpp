// Replacing a file whole: the new bytes or the old file under the name, never half of either, and
// nothing left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/temporary_directory.h"

namespace karunemo::platform {
namespace {

using testing::TemporaryDirectory;

std::size_t entriesIn(const std::filesystem::path& directory) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
        ++entries;
    }
    return entries;
}

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOne) {
    TemporaryDirectory directory;
    const auto path = directory.path() / u8"集め方.svg";
    EXPECT_EQ(replaceFile(path.u8string(), "first").failure, FileFailure::None);
    EXPECT_EQ(testing::readFile(path), "first");
    const std::string large(3'000'000, 'x');
    EXPECT_EQ(replaceFile(path.u8string(), large).failure, FileFailure::None);
    EXPECT_EQ(testing::readFile(path), large);
    EXPECT_EQ(replaceFile(path.u8string(), "").failure, FileFailure::None);
    EXPECT_EQ(testing::readFile(path), "");
    EXPECT_EQ(entriesIn(directory.path()), 1u);
}

TEST(ReplaceFile, SaysWhyAndLeavesNothingWhenItCannot) {
    TemporaryDirectory directory;
    const auto inTheWay = directory.path() / "picture.svg";
    std::filesystem::create_directory(inTheWay);
    testing::writeFile(inTheWay / "kept", "kept");
    EXPECT_EQ(replaceFile(inTheWay.u8string(), "svg").failure, FileFailure::DirectoryInTheWay);
    EXPECT_EQ(testing::readFile(inTheWay / "kept"), "kept");
    EXPECT_EQ(replaceFile((directory.path() / "missing" / "picture.svg").u8string(), "svg").failure,
              FileFailure::NotFound);
    EXPECT_EQ(entriesIn(directory.path()), 1u);
}

// Root may write anything, but a device is no file to replace.
TEST(ReplaceFile, LeavesADeviceAlone) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    EXPECT_EQ(replaceFile(u8"/dev/full", "svg").failure, FileFailure::NotRegularFile);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace karunemo::platform
