// A record saved again as UTF-16, read as UTF-8, and what karunemo appended to it afterwards.
#include "tally/record/utf16_record.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using text::cp932;
using text::utf8;

// `text` as an editor saves it in UTF-16, byte-order mark first.
std::string utf16Of(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

struct Handed {
    std::string fromUtf16;
    std::string asTheyAre;
};

// What `record` hands the line splitter, fed in pieces of `pieceSize` bytes.
Handed handedOf(std::string_view record, std::size_t pieceSize) {
    Handed handed;
    Utf16Record reader;
    const auto onBytes = [&handed](std::string_view bytes, bool fromUtf16) {
        EXPECT_FALSE(bytes.empty());
        // Once the record is code page 932 again it stays so.
        EXPECT_TRUE(!fromUtf16 || handed.asTheyAre.empty());
        (fromUtf16 ? handed.fromUtf16 : handed.asTheyAre) += bytes;
    };
    for (std::size_t start = 0; start < record.size(); start += pieceSize) {
        reader.feed(record.substr(start, pieceSize), onBytes);
    }
    reader.finish(onBytes);
    return handed;
}

TEST(Utf16Record, ReadsEitherByteOrderAndWhatKarunemoAppendedAfterwardsInEveryCut) {
    const std::string appended = "\r\n" + std::string(cp932<u8"開封開始">) + "\r\n" +
                                 std::string(cp932<u8"地霊使いアウス">) + "\r\n";
    struct Case {
        const char* what;
        std::string record;
        Handed expected;
    };
    const std::vector<Case> cases = {
        {"little endian",
         utf16Of(u"\r\n開封開始\r\n精神操作\r\n", false),
         {std::string(utf8<u8"\r\n開封開始\r\n精神操作\r\n">), ""}},
        {"big endian", utf16Of(u"精神操作\n", true), {std::string(utf8<u8"精神操作\n">), ""}},
        {"appended to",
         utf16Of(u"開封ここまで\r\n", false) + appended,
         {std::string(utf8<u8"開封ここまで\r\n">), appended}},
        {"appended to a last line without its line end",
         utf16Of(u"開封ここまで", true) + appended,
         {std::string(utf8<u8"開封ここまで">), appended}},
        // U+1F0CF Playing Card Black Joker, a surrogate pair; a lone surrogate of either half, and
        // half a code unit at the end, are U+FFFD Replacement Character.
        {"surrogates",
         utf16Of(u"\U0001F0CF\xD83C"
                 u"A\xDCCF\n",
                 false) +
             "\x41",
         {std::string(utf8<u8"\U0001F0CF\uFFFDA\uFFFD\n\uFFFD">), ""}},
        {"only the mark", utf16Of(u"", false), {"", ""}},
    };
    for (const Case& testCase : cases) {
        for (std::size_t pieceSize = 1; pieceSize <= testCase.record.size(); ++pieceSize) {
            SCOPED_TRACE(std::string(testCase.what) + ", pieces of " + std::to_string(pieceSize));
            const Handed handed = handedOf(testCase.record, pieceSize);
            EXPECT_EQ(handed.fromUtf16, testCase.expected.fromUtf16);
            EXPECT_EQ(handed.asTheyAre, testCase.expected.asTheyAre);
        }
    }
}

TEST(Utf16Record, AnyOtherRecordPassesAsItIs) {
    for (const std::string& record :
         {std::string(cp932<u8"開封開始">), std::string("\xEF\xBB\xBF") + "abc",
          std::string("\xFF"), std::string("\xFE"), std::string("\xFF\xFF\xFE"),
          std::string("\xFE\x41")}) {
        for (std::size_t pieceSize = 1; pieceSize <= record.size(); ++pieceSize) {
            const Handed handed = handedOf(record, pieceSize);
            EXPECT_EQ(handed.fromUtf16, "");
            EXPECT_EQ(handed.asTheyAre, record);
        }
    }
}

}  // namespace
}  // namespace karunemo::tally
