#include "text/utf8_to_cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp932_literal.h"

namespace karunemo::text {
namespace {

TEST(Utf8ToCp932, WritesWhatCodePage932HasAndAQuestionMarkForTheRest) {
    struct Case {
        std::u8string utf8;
        std::string cp932;
    };
    const std::vector<Case> cases = {
        {u8"a.txt", "a.txt"},
        {u8"シールド開封結果.txt", std::string(cp932<u8"シールド開封結果.txt">)},
        {u8"～－", std::string(cp932<u8"～－">)},
        // U+1F600 (an emoji) has no code page 932 form.
        {u8"a\U0001F600b", "a?b"},
        // A lone continuation byte and a cut sequence, a byte at a time; an over-long "/" (C0 AF)
        // is one character that must not pass for "/".
        {std::u8string{u8'a', char8_t(0x80), u8'b'}, "a?b"},
        {std::u8string{u8'a', char8_t(0xE3), char8_t(0x82)}, "a??"},
        {std::u8string{char8_t(0xC0), char8_t(0xAF)}, "?"},
    };
    for (const Case& testCase : cases) {
        std::string converted;
        appendCp932FromUtf8(testCase.utf8, converted);
        EXPECT_EQ(converted, testCase.cp932);
    }
}

}  // namespace
}  // namespace karunemo::text
