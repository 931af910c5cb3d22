// Text from outside the program made safe to show: no control byte gets through, in code page 932
// or in UTF-8.
#include "tally/report/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using text::cp932;

// A lead byte of code page 932 pairs only with a trail byte: a control byte after it is shown as
// "?" like any other, and so is the lead byte left alone.
TEST(ShownText, NoControlByteGetsThroughWhereverItStands) {
    struct Case {
        const char* what;
        std::string line;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"escape and bell", "a\x1B[31mb\x07", "a?[31mb?"},
        {"escape after a lead byte", "\x81\x1B[2J", "??[2J"},
        {"delete after a lead byte", "\x82\x7F", "??"},
        {"a lead byte at the end", "a\x88", "a?"},
        {"a pair stays", std::string(cp932<u8"あ">) + "\x81\x40", std::string(cp932<u8"あ　">)},
        {"half-width katakana stays, bytes that start nothing do not", "\xB1\x80\xA0\xFD",
         "\xB1???"},
    };
    // A line an editor wrote in UTF-8 is shown as it reads, its control bytes made harmless too.
    std::string shownUtf8;
    appendShownLine(shownUtf8, "\xE3\x83\x96\xE3\x83\xAB\x1B[0m", false);  // ブル, then ESC
    EXPECT_EQ(shownUtf8, std::string(cp932<u8"ブル">) + "?[0m\n");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        std::string shown;
        appendShownText(shown, testCase.line);
        EXPECT_EQ(shown, testCase.shown);
        shown.clear();
        appendShownLine(shown, testCase.line, false);
        EXPECT_EQ(shown, testCase.shown + "\n");
    }
}

}  // namespace
}  // namespace karunemo::tally
