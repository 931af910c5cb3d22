// The code page 932 table against glibc's WINDOWS-31J, and the bytes of texts that the record's
// readers rely on.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "results_log/results_log.h"
#include "text/cp932_literal.h"
#include "text/cp932_lookup.h"
#include "text/cp932_table.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::text {
namespace {

// Converts with iconv; returns false when iconv refuses the input.
bool convert(const char* from, const char* to, const std::string& input, std::string& output) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
        return false;
    }
    std::string in = input;
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char buffer[16];
    char* outPointer = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    output.assign(buffer, static_cast<std::size_t>(outPointer - buffer));
    return result != static_cast<std::size_t>(-1) && inLeft == 0;
}

std::string utf32(char32_t codePoint) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
    }
    return bytes;
}

std::string codeBytes(std::uint16_t code) {
    return std::string(cp932BytesOf(code).view());
}

TEST(Cp932Table, EveryCodeDecodesAsGlibcDecodesIt) {
    for (const Cp932Mapping& entry : kCp932ToUnicode) {
        std::string decoded;
        ASSERT_TRUE(convert("WINDOWS-31J", "UTF-32LE", codeBytes(entry.code), decoded))
            << std::hex << entry.code;
        EXPECT_EQ(decoded, utf32(entry.codePoint)) << std::hex << entry.code;
    }
}

TEST(Cp932Table, EveryCharacterEncodesAsGlibcEncodesIt) {
    for (const Cp932Mapping& entry : kUnicodeToCp932) {
        std::string encoded;
        ASSERT_TRUE(convert("UTF-32LE", "WINDOWS-31J", utf32(entry.codePoint), encoded))
            << std::hex << static_cast<std::uint32_t>(entry.codePoint);
        EXPECT_EQ(encoded, codeBytes(entry.code))
            << std::hex << static_cast<std::uint32_t>(entry.codePoint);
    }
}

TEST(Cp932Table, EveryCharacterWrittenReadsBackAsItself) {
    for (const Cp932Mapping& entry : kUnicodeToCp932) {
        std::string utf8;
        appendUtf8FromCp932(codeBytes(entry.code), utf8);
        std::string expected;
        ASSERT_TRUE(convert("UTF-32LE", "UTF-8", utf32(entry.codePoint), expected));
        EXPECT_EQ(utf8, expected) << std::hex << static_cast<std::uint32_t>(entry.codePoint);
    }
}

TEST(Cp932Literal, SpellsOutTheBytesThatTheRecordsReadersRelyOn) {
    struct Case {
        std::string_view text;
        std::string_view bytes;
    };
    // clang-format off
    const Case cases[] = {
        // シールド開封結果.txt
        {results_log::kResultsFileName,
         "\x83\x56\x81\x5B\x83\x8B\x83\x68\x8A\x4A\x95\x95\x8C\x8B\x89\xCA\x2E\x74\x78\x74"},
        // LF 開封開始 LF
        {results_log::kStartMarker, "\n\x8A\x4A\x95\x95\x8A\x4A\x8E\x6E\n"},
        // LF 開封ここまで LF
        {results_log::kEndMarker, "\n\x8A\x4A\x95\x95\x82\xB1\x82\xB1\x82\xDC\x82\xC5\n"},
        {cp932<u8"……">, "\x81\x63\x81\x63"},  // U+2026 HORIZONTAL ELLIPSIS, twice
        {cp932<u8"　">, "\x81\x40"},          // U+3000 IDEOGRAPHIC SPACE
        {cp932<u8"－">, "\x81\x7C"},          // U+FF0D FULLWIDTH HYPHEN-MINUS
        {cp932<u8"１">, "\x82\x50"},          // U+FF11 FULLWIDTH DIGIT ONE
        {cp932<u8"ｱ">, "\xB1"},              // U+FF71 HALFWIDTH KATAKANA LETTER A: one byte
        {cp932<u8"Ｎｏ.３９ ">, "\x82\x6D\x82\x8F.\x82\x52\x82\x58 "},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.bytes);
    }
    static_assert(results_log::kResultsFileName.size() == 20);
    static_assert(results_log::kStartMarker.size() == 10);
}

TEST(Cp932ToUtf8, ReplacesWhatCodePage932DoesNotDefine) {
    struct Case {
        std::string cp932;
        std::u8string utf8;
    };
    const Case cases[] = {
        {"\x8A\x4A", u8"開"},      {"\x80", u8"\uFFFD"},  // no character at 80
        {"\x85\x40", u8"\uFFFD@"},  // 85 is a lead byte with nothing behind it: 40 stays
        {"A\x8A", u8"A\uFFFD"},     // a lead byte cut off at the end
        {"\xB1\x0A", u8"ｱ\n"},
    };
    for (const Case& c : cases) {
        std::string utf8;
        appendUtf8FromCp932(c.cp932, utf8);
        EXPECT_EQ(utf8, std::string(c.utf8.begin(), c.utf8.end()));
    }
}

}  // namespace
}  // namespace karunemo::text
