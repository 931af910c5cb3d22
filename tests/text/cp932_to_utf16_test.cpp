// The UTF-16 form of code page 932 text, which a Windows console is given.
#include "text/cp932_to_utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/cp932_lookup.h"
#include "text/cp932_table.h"

namespace karunemo::text {
namespace {

std::u16string utf16Of(std::string_view cp932) {
    std::u16string utf16;
    appendUtf16FromCp932(cp932, utf16);
    return utf16;
}

TEST(Cp932ToUtf16, ConvertsEachKindOfCharacter) {
    struct Case {
        std::string_view cp932;
        std::u16string_view utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"0\n", u"0\n"},
        // 83 4A U+30AB KATAKANA LETTER KA, 83 8B U+30EB KATAKANA LETTER RU
        {"\x83\x4A\x83\x8B", u"カル"},
        // 81 40 U+3000 IDEOGRAPHIC SPACE, 82 4F U+FF10 FULLWIDTH DIGIT ZERO
        {"\x81\x40\x82\x4F", u"　０"},
        // B6 U+FF76 HALFWIDTH KATAKANA LETTER KA: one byte
        {"\xB6", u"ｶ"},
        // 81 63 U+2026 HORIZONTAL ELLIPSIS, 81 7C U+FF0D FULLWIDTH HYPHEN-MINUS
        {"\x81\x63\x81\x7C", u"…－"},
        // 87 40 U+2460 CIRCLED DIGIT ONE (NEC row 13), FA 40 U+2170 SMALL ROMAN NUMERAL ONE (IBM)
        {"\x87\x40\xFA\x40", u"①ⅰ"},
        // 5C is the backslash in Windows' mapping, not the yen sign.
        {"\x5C", u"\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16Of(c.cp932), c.utf16) << "bytes: " << c.cp932;
    }
}

TEST(Cp932ToUtf16, ReplacesWhatCodePage932DoesNotDefine) {
    // 80 and A0 are undefined bytes; 81 7F is an undefined pair, whose 7F is read afresh; a lead
    // byte at the very end has no trail byte.
    EXPECT_EQ(utf16Of("\x80"
                      "A\xA0"),
              u"\uFFFDA\uFFFD");
    EXPECT_EQ(utf16Of("\x81\x7F"), u"\uFFFD\x7F");
    EXPECT_EQ(utf16Of("A\x83"), u"A\uFFFD");
}

// Every code of the table, one after another, comes back as its code point.
TEST(Cp932ToUtf16, AgreesWithTheWholeTable) {
    std::string cp932;
    std::u16string expected;
    for (const Cp932Mapping& entry : kCp932ToUnicode) {
        cp932 += cp932BytesOf(entry.code).view();
        expected += static_cast<char16_t>(entry.codePoint);
    }
    EXPECT_EQ(utf16Of(cp932), expected);
}

}  // namespace
}  // namespace karunemo::text
