// Cutting a record into lines, whatever its line ends and however it is handed over.
#include "tally/record/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tally/record_fixture.h"

namespace karunemo::tally {
namespace {

// Cuts `record` into lines with a splitter fed pieces of `pieceSize` bytes.
template <typename OnLine>
void splitInPieces(std::string_view record, std::size_t pieceSize, const OnLine& onLine) {
    LineSplitter splitter;
    testing::piecesOf(record,
                      pieceSize)([&](std::string_view piece) { splitter.feed(piece, onLine); });
    // Must follow the last piece: only here can the splitter know that "bc" in "a\r\nbc" is a
    // whole line.
    splitter.finish(onLine);
}

struct SplitCase {
    const char* what;
    std::string record;
    std::vector<std::string> lines;
};

// What a CR means depends on the bytes after it: "\r\r\n" is one line end, but "\r\r" before
// anything else is two, so "a\r\rb" has an empty line in the middle.
TEST(LineSplitter, CutsLinesAtEveryLineEndAnEditorWritesWhateverThePieces) {
    const std::vector<SplitCase> cases = {
        {"CR LF", "a\r\nbc\r\n\r\nd\r\n", {"a", "bc", "", "d"}},
        {"LF alone", "a\nbc\n\nd\n", {"a", "bc", "", "d"}},
        {"mixed", "a\r\nbc\nd\r\n", {"a", "bc", "d"}},
        {"no line end at the end", "a\r\nbc", {"a", "bc"}},
        {"a last CR without LF", "a\r\nbc\r", {"a", "bc"}},
        {"CR alone", "a\rbc\r\rd\r", {"a", "bc", "", "d"}},
        {"CR CR LF, as an editor re-saves CR LF", "a\r\r\nbc\r\r\n\r\r\nd", {"a", "bc", "", "d"}},
        {"CR CR before a line is an empty line", "a\r\rb\r\r", {"a", "", "b", ""}},
        {"a CR ends a line also inside LF lines", "a\rb\nc\n", {"a", "b", "c"}},
        {"empty", "", {}},
        {"one line end", "\r\n", {""}},
    };
    for (const SplitCase& split : cases) {
        // Size 1 parts every CR from its LF, the sizes up to 5 move the cuts about, and 4096 hands
        // each of these records over in one piece.
        for (std::size_t pieceSize : {1, 2, 3, 5, 4096}) {
            SCOPED_TRACE(std::string(split.what) + ", pieces of " + std::to_string(pieceSize));
            std::vector<std::string> lines;
            // Counts the calls as well, so a number skipped or given twice fails even where the
            // texts agree. Empty lines take a number too.
            std::uint64_t expectedNumber = 1;
            const auto onLine = [&](const Line& line) {
                EXPECT_FALSE(line.cut);
                EXPECT_EQ(line.number, expectedNumber++);
                lines.emplace_back(line.text);
            };
            splitInPieces(split.record, pieceSize, onLine);
            EXPECT_EQ(lines, split.lines);
        }
    }
}

TEST(LineSplitter, KeepsOnlyTheStartOfAnOverlongLine) {
    const std::string longest(LineSplitter::kKeptBytes, 'x');
    // The lines straddle the limit: exactly kKeptBytes is whole, one byte more loses its "y" and
    // is marked cut, and the far longer one keeps just its start.
    const std::string record =
        longest + "\r\n" + longest + "y\r\n" + std::string(100000, 'z') + "\r\nlast";
    for (std::size_t pieceSize : {1, 7, 300, 1 << 20}) {
        SCOPED_TRACE(pieceSize);
        std::vector<Line> lines;
        std::vector<std::string> texts;
        const auto onLine = [&](const Line& line) {
            lines.push_back(line);
            // Copied during the call, so that the checks below do not depend on how long the text
            // of a Line stays valid.
            texts.emplace_back(line.text);
        };
        splitInPieces(record, pieceSize, onLine);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(texts[0], longest);
        EXPECT_FALSE(lines[0].cut);
        EXPECT_EQ(texts[1], longest);
        EXPECT_TRUE(lines[1].cut);
        EXPECT_EQ(texts[2], std::string(LineSplitter::kKeptBytes, 'z'));
        EXPECT_TRUE(lines[2].cut);
        EXPECT_EQ(texts[3], "last");
        // The bytes dropped from the two cut lines do not disturb the count: the line after them
        // is still the fourth.
        EXPECT_EQ(lines[3].number, 4u);
    }
}

}  // namespace
}  // namespace karunemo::tally
