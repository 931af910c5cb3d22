#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/temporary_directory.h"

namespace karunemo::platform {
namespace {

using testing::TemporaryDirectory;

std::u8string utf8Path(const std::filesystem::path& path) {
    return path.u8string();
}

TEST(ReadFileInPieces, HandsOverTheWholeFileInBoundedPiecesInOrder) {
    TemporaryDirectory directory;
    std::string content;
    for (std::size_t index = 0; index < 3 * kReadPieceSize + 17; ++index) {
        content += static_cast<char>(index * 7 % 251);
    }
    const auto path = directory.path() / u8"シールド開封結果.txt";
    testing::writeFile(path, content);
    std::string read;
    std::size_t largestPiece = 0;
    const std::string failure = readFileInPieces(utf8Path(path), [&](std::string_view piece) {
        largestPiece = std::max(largestPiece, piece.size());
        read += piece;
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(read, content);
    EXPECT_LE(largestPiece, kReadPieceSize);
}

TEST(ReadFileInPieces, SaysWhyAFileCannotBeRead) {
    TemporaryDirectory directory;
    std::size_t pieces = 0;
    const auto count = [&](std::string_view) { ++pieces; };
    EXPECT_EQ(readFileInPieces(utf8Path(directory.path() / "missing"), count),
              "No such file or directory");
    EXPECT_EQ(readFileInPieces(utf8Path(directory.path()), count), "Is a directory");
    testing::writeFile(directory.path() / "empty", "");
    EXPECT_EQ(readFileInPieces(utf8Path(directory.path() / "empty"), count), "");
    EXPECT_EQ(pieces, 0u);
}

}  // namespace
}  // namespace karunemo::platform
