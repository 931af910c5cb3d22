/*
 * Checks that a file read through a callback arrives complete, in order and in pieces no larger
 * than the limit, and that a failed read reports its reason without calling back. Each test builds
 * its files in a temporary directory, and the callback gathers what it receives into local
 * variables that are checked after the read returns.
 */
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
    // Three full pieces and 17 bytes over, so the length is no multiple of the piece size. The
    // pattern 0, 7, 14 and so on, where index 36 gives 252 % 251 = 1, takes in zero, carriage
    // return and line feed bytes, which must come through unchanged.
    for (std::size_t index = 0; index < 3 * kReadPieceSize + 17; ++index) {
        content += static_cast<char>(index * 7 % 251);
    }
    const auto path = directory.path() / u8"シールド開封結果.txt";
    testing::writeFile(path, content);
    std::string read;
    std::size_t largestPiece = 0;
    const FileOutcome outcome = readFileInPieces(utf8Path(path), [&](std::string_view piece) {
        largestPiece = std::max(largestPiece, piece.size());
        read += piece;
    });
    EXPECT_EQ(outcome.failure, FileFailure::None);
    EXPECT_EQ(read, content);
    EXPECT_LE(largestPiece, kReadPieceSize);
}

TEST(ReadFileInPieces, SaysWhyAFileCannotBeRead) {
    TemporaryDirectory directory;
    std::filesystem::create_symlink("no-such-folder/record.txt", directory.path() / "link");
    testing::writeFile(directory.path() / "empty", "");
    struct Case {
        const char* name;
        std::filesystem::path path;
        FileFailure failure;
    };
    const Case cases[] = {
        {"a missing file", directory.path() / "missing", FileFailure::NotFound},
        {"a file taken for a folder", directory.path() / "empty" / "record.txt",
         FileFailure::NotFound},
        {"a directory", directory.path(), FileFailure::DirectoryInTheWay},
        {"a link that leads nowhere", directory.path() / "link", FileFailure::PlaceUnreachable},
        {"an empty file", directory.path() / "empty", FileFailure::None},
    };
    // Shared by all the cases: an empty file succeeds, yet it must not hand over an empty piece
    // either.
    std::size_t pieces = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileOutcome outcome =
            readFileInPieces(utf8Path(c.path), [&](std::string_view) { ++pieces; });
        EXPECT_EQ(outcome.failure, c.failure);
    }
    EXPECT_EQ(pieces, 0u);
}

}  // namespace
}  // namespace karunemo::platform
