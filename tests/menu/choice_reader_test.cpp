/*
 * Feeds byte strings to a ChoiceReader and compares the run of choices it gives with the one
 * expected. readAll drives the reader up to its end and flattens each choice to a string, so that
 * a table row can hold an input beside its outcome. The table runs with two read sizes, because a
 * number or a character of several bytes may be split between reads. Two further tests cover a
 * line of three megabytes and a call made after the end.
 */
#include "menu/choice_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "text/cp932_literal.h"

namespace karunemo::menu {
namespace {

using testing::StringInput;

// One token a choice: a number, "word" for NotANumber, "end" for EndOfInput.
std::vector<std::string> readAll(const std::string& input, std::size_t chunk) {
    StringInput source(input, chunk);
    ChoiceReader reader(source);
    std::vector<std::string> choices;
    for (;;) {
        const Choice choice = reader.next();
        if (choice.kind == Choice::Kind::EndOfInput) {
            choices.push_back("end");
            return choices;
        }
        choices.push_back(choice.kind == Choice::Kind::Number ? std::to_string(choice.number)
                                                              : "word");
        // A reader that never reports EndOfInput would keep this loop going for ever, so the 101st
        // choice records a failure and ends it. ADD_FAILURE is used because the fatal assertions
        // cannot stand in a function that returns a value.
        if (choices.size() > 100) {
            ADD_FAILURE() << "input never ended";
            return choices;
        }
    }
}

// A number ends at the first character that cannot belong to it, and a word takes the rest of its
// line along. "2x 1\n0\n" therefore gives 2, then one word for "x 1", then 0.
TEST(ChoiceReader, ReadsChoicesAsTheFormattedInputOfANumberDoes) {
    struct Case {
        const char* what;
        std::string input;
        std::vector<std::string> choices;
    };
    // Far past 32 bits and longer than the larger read below: the value must stop at 2147483647,
    // and the 1 behind it must still come out as a choice of its own.
    const std::string huge(5000, '9');
    // clang-format off
    const Case cases[] = {
        {"one number",                 "2\n",                  {"2", "end"}},
        {"white space and plus sign",  " +3\n",                {"3", "end"}},
        {"empty lines are skipped",    "\n\n\t\r\n 4\n",       {"4", "end"}},
        {"several on a line",          "1 2 0\n",              {"1", "2", "0", "end"}},
        {"negative",                   "-1\n",                 {"-1", "end"}},
        {"leading zeros",              "007\n",                {"7", "end"}},
        {"no line end at the end",     "5",                    {"5", "end"}},
        {"letters drop their line",    "abc 1\n2\n",           {"word", "2", "end"}},
        {"a lone sign",                "- 1\n+\n3\n",          {"word", "word", "3", "end"}},
        {"letters after a number",     "2x 1\n0\n",            {"2", "word", "0", "end"}},
        {"a sign after a number",      "1-\n",                 {"1", "word", "end"}},
        {"past 32 bits",               "4294967296\n",         {"2147483647", "end"}},
        {"past 32 bits, negative",     "-99999999999\n",       {"-2147483648", "end"}},
        {"32-bit extremes",            "2147483647 -2147483648\n", {"2147483647", "-2147483648", "end"}},
        {"more digits than a buffer",  huge + " 1\n",          {"2147483647", "1", "end"}},
        {"full-width digits, UTF-8",   "\xEF\xBC\x91\xEF\xBC\x90\n", {"10", "end"}},  // １０
        {"full-width digits, CP932",   "\x82\x52\x82\x4F\n",   {"30", "end"}},                // ３０
        {"all ten full-width digits, UTF-8", std::string(text::utf8<u8"１２３４５６７８９０ ０９\n">), {"1234567890", "9", "end"}},
        {"all ten full-width digits, CP932", std::string(text::cp932<u8"１２３４５６７８９０ ０９\n">), {"1234567890", "9", "end"}},
        {"mixed widths",               "1\xEF\xBC\x92" "3\n",  {"123", "end"}},               // 1２3
        {"ideographic space, UTF-8",   "\xE3\x80\x80" "2\n",   {"2", "end"}},
        {"ideographic space, CP932",   "\x81\x40" "2\n",       {"2", "end"}},
        {"full-width letter is a word", "\xEF\xBC\xA1\n" "1\n", {"word", "1", "end"}},        // Ａ
        {"lead byte cut off",          "1\xEF",                {"1", "word", "end"}},
        {"nothing at all",             "",                     {"end"}},
        {"only white space",           " \n\n",                {"end"}},
        {"word at the very end",       "x",                    {"word", "end"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // One byte a read splits every full-width digit, such as EF BC 91, across reads. With 4096
        // bytes only the input of 5000 nines still crosses a read boundary.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{4096}}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", " << chunk << " bytes a read");
            EXPECT_EQ(readAll(c.input, chunk), c.choices);
        }
    }
}

TEST(ChoiceReader, DiscardsALongLineWithoutHoldingIt) {
    // At 65536 bytes a read the letters fill exactly 48 reads, and the line end arrives in the
    // 49th. They must still count as one word, not as one for each read.
    std::string input(3 * 1024 * 1024, 'x');
    input += "\n1\n";
    EXPECT_EQ(readAll(input, 65536), (std::vector<std::string>{"word", "1", "end"}));
}

TEST(ChoiceReader, StaysAtTheEndOnceInputHasEnded) {
    StringInput source("", 1);
    ChoiceReader reader(source);
    // The end is a lasting state: a second call gives EndOfInput again, so a caller may ask once
    // more without harm.
    EXPECT_EQ(reader.next().kind, Choice::Kind::EndOfInput);
    EXPECT_EQ(reader.next().kind, Choice::Kind::EndOfInput);
}

}  // namespace
}  // namespace karunemo::menu
