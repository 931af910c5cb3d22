// Knowing a record's lines as karunemo writes them, in code page 932, and as an editor saves them
// again: in UTF-8, with or without a byte-order mark, in UTF-16, with other line ends, and appended
// to by karunemo afterwards.
#include "tally/record/record_line_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tally/record_fixture.h"
#include "tally/stats/record_tally.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

using testing::kFixtureLines;
using testing::kStart;
using testing::recordOf;
using testing::tallyOf;
using testing::utf16Of;
using text::cp932;

TEST(RecordLineDecoding, KnowsAResultLineInEitherFormAndNotOneCharacterOff) {
    const RecordLineDecoder& decoder = RecordLineDecoder::ofCatalogue();
    EXPECT_EQ(decoder.decode(cp932<u8"Ｎｏ.３９ 布望皇ホープ">).kind, LineKind::Unknown);
    EXPECT_EQ(decoder.decode(cp932<u8"Ｎｏ.３９ 希望皇ホープ">).kind, LineKind::Result);
    EXPECT_EQ(decoder
                  .decode("\xEF\xBC\xAE\xEF\xBD\x8F.\xEF\xBC\x93\xEF\xBC\x99 \xE5\xB8\x8C"
                          "\xE6\x9C\x9B\xE7\x9A\x87\xE3\x83\x9B\xE3\x83\xBC\xE3\x83\x97")
                  .utf8,
              true);  // Ｎｏ.３９ 希望皇ホープ in UTF-8
}

// The fixture as an editor saves it again, and with karunemo's own lines appended afterwards.
TEST(RecordLineDecoding, ARecordSavedAgainInUtf8OrUtf16IsCountedAsKarunemosOwn) {
    std::string utf8Record;
    for (std::string_view line : kFixtureLines) {
        utf8Record += text::utf8FromCp932(line) + "\n";
    }
    const std::string appended = recordOf({"", kStart, cp932<u8"地霊使いアウス">});
    struct Case {
        const char* what;
        std::string record;
        std::uint64_t utf8Lines;
        std::uint64_t resultLines;
        std::uint64_t utf16Lines = 0;
    };
    auto withLineEnd = [&](std::string_view lineEnd) {
        std::string record;
        for (std::string_view line : kFixtureLines) {
            record += text::utf8FromCp932(line);
            record += lineEnd;
        }
        return record;
    };
    const std::vector<Case> cases = {
        {"UTF-8, LF", utf8Record, 33, 30},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8Record, 33, 30},
        {"UTF-8, CR", withLineEnd("\r"), 33, 30},
        {"UTF-8, CR CR LF", withLineEnd("\r\r\n"), 33, 30},
        {"then appended by karunemo", "\xEF\xBB\xBF" + withLineEnd("\r\n") + appended, 33, 31},
        {"code page 932, CR CR LF", recordOf(kFixtureLines, "\r\r\n"), 0, 30},
        {"UTF-16, little endian", utf16Of(recordOf(kFixtureLines), false), 0, 30, 33},
        {"UTF-16, big endian", utf16Of(recordOf(kFixtureLines, "\n"), true), 0, 30, 33},
        {"UTF-16, then appended by karunemo", utf16Of(recordOf(kFixtureLines), false) + appended, 0,
         31, 33},
        // The line that karunemo's first line end ends was begun in UTF-16.
        {"UTF-16 without a last line end, then appended by karunemo",
         utf16Of(recordOf(kFixtureLines).substr(0, recordOf(kFixtureLines).size() - 2), true) +
             appended,
         0, 31, 33},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        for (std::size_t pieceSize : {1, 5, 4096}) {
            const RecordTally tally = tallyOf(testCase.record, pieceSize);
            EXPECT_EQ(tally.resultLines(), testCase.resultLines);
            EXPECT_EQ(tally.utf8Lines(), testCase.utf8Lines);
            EXPECT_EQ(tally.utf16Lines(), testCase.utf16Lines);
            EXPECT_EQ(tally.unknownLineCount(), 0u);
            EXPECT_EQ(tally.runsStarted(), testCase.resultLines == 31 ? 3u : 2u);
            EXPECT_EQ(tally.runsEnded(), 1u);
            EXPECT_EQ(tally.copiesOfName(
                          RecordVocabulary::ofCatalogue().nameIdOf(cp932<u8"クリッター">).value()),
                      2u);
        }
    }
}

}  // namespace
}  // namespace karunemo::tally
