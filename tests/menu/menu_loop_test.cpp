/*
 * Runs the whole menu on input held in memory, with fakes for the console, the log and the clock,
 * and checks what was shown, what was recorded and in which order. Each call of run() builds a
 * fresh input and reader, while the console, log, clock and opener belong to the fixture and carry
 * on from run to run. A test that runs the menu twice therefore clears what it means to compare.
 * Console and log also write to one shared journal, the only place where their order against each
 * other can be seen.
 */
#include "menu/menu_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "support/menu_screen.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::menu {
namespace {

using testing::banner;
using testing::menuScreen;
using testing::StringInput;

using text::cp932;

// Runs the whole menu on `input` with the clock at -1, so that the first pack is seeded with 0,
// and checks that every read came after the console had been flushed of all it was given.
class MenuLoopTest : public ::testing::Test {
  protected:
    MenuLoopTest() {
        console_.journal = &journal_;
        log_.journal = &journal_;
    }

    RunState run(std::string input) {
        StringInput source(std::move(input));
        testing::FlushCheckedInput checkedSource(source, console_);
        ChoiceReader choices(checkedSource);
        const RunState state = runMenu(choices, console_, log_, opener_);
        // Without this, a run that never read anything would pass the count below on an empty
        // list.
        EXPECT_FALSE(checkedSource.flushedAtEachRead.empty());
        EXPECT_EQ(std::count(checkedSource.flushedAtEachRead.begin(),
                             checkedSource.flushedAtEachRead.end(), false),
                  0)
            << "a choice was read while the console still held text back";
        return state;
    }

    // The order of these members matters: the clock is built on the console, and the opener on
    // console, log and clock, so each has to be declared after what it uses.
    testing::Journal journal_;
    testing::RecordingConsole console_;
    testing::RecordingLog log_;
    testing::FakeClock clock_{-1, console_};
    packs::PackOpener opener_{console_, log_, clock_};
};

TEST_F(MenuLoopTest, ChoosingZeroFirstLogsOnlyTheStartMarker) {
    EXPECT_EQ(run("0\n").openedPackCount, 0);
    EXPECT_EQ(console_.shown, banner() + menuScreen(0));
    // A run that opens no pack gets no end marker, so the start marker is the only entry.
    EXPECT_EQ(log_.appended, std::vector<std::string>{std::string(results_log::kStartMarker)});
    EXPECT_TRUE(console_.everythingFlushed());
}

// The console and the record in one journal: the start marker before anything is shown, each
// result line through to the console before it is recorded, the end marker last of all.
TEST_F(MenuLoopTest, TheRecordKeepsItsPlaceInTheRunAgainstTheConsole) {
    using Event = testing::Journal::Event;
    run("1 0\n");
    const std::vector<testing::Journal::Entry>& entries = journal_.entries;
    // Fatal, because the lines below take the first entry for granted and start their walk at the
    // second.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries.front().event, Event::Recorded);
    EXPECT_EQ(entries.front().text, cp932<u8"\n開封開始\n">);

    const auto recorded = [](const testing::Journal::Entry& entry) {
        return entry.event == Event::Recorded;
    };
    const auto last = std::find_if(entries.rbegin(), entries.rend(), recorded);
    EXPECT_EQ(last->text, cp932<u8"\n開封ここまで\n">);
    // From rbegin up to last are just the entries younger than the end marker. A flush may stand
    // there, shown text may not.
    EXPECT_TRUE(std::none_of(entries.rbegin(), last, [](const testing::Journal::Entry& entry) {
        return entry.event == Event::Shown;
    })) << "shown after the end marker";

    int results = 0;
    // last.base() points one past the end marker, so last.base() - 1 is the marker itself.
    // Together with begin() + 1 this leaves out both markers and walks only what lies between
    // them.
    for (auto entry = entries.begin() + 1; entry != last.base() - 1; ++entry) {
        if (!recorded(*entry)) {
            continue;
        }
        ++results;
        SCOPED_TRACE(entry->text);
        // Walks backwards from the entry before the record to the nearest showing of the same
        // text. The texts must be equal as a whole, so a result line shown in pieces would not be
        // found.
        const auto shown =
            std::find_if(std::make_reverse_iterator(entry), entries.rend(),
                         [&](const testing::Journal::Entry& earlier) {
                             return earlier.event == Event::Shown && earlier.text == entry->text;
                         });
        ASSERT_NE(shown, entries.rend()) << "recorded without being shown";
        // The stretch searched lies between the record and its showing, so a flush from before the
        // line was shown does not count.
        EXPECT_TRUE(std::any_of(
            std::make_reverse_iterator(entry), shown,
            [](const testing::Journal::Entry& between) { return between.event == Event::Flushed; }))
            << "recorded before it was flushed to the console";
    }
    // One record for each slot of the one pack opened. It also proves that the loop did not pass
    // over an empty stretch.
    EXPECT_EQ(results, 5);
}

TEST_F(MenuLoopTest, TheMenuTextsAreExactlyWhatThePlayerSees) {
    run("0\n");
    // Read back through the conversion a UTF-8 terminal gets, against the texts as written.
    EXPECT_EQ(text::utf8FromCp932(console_.shown),
              testing::asBytes(testing::kBannerUtf8 + testing::kFirstMenuUtf8));
}

// The screen is compared in full up to the opening text of the second pack, and after that only by
// its last menu. The lines drawn from pack 2 are left to the tests of the opener.
TEST_F(MenuLoopTest, CountsEveryPackOpenedTheTestPackIncluded) {
    const RunState state = run("1 2 0\n");
    EXPECT_EQ(state.openedPackCount, 2);
    const std::string expected = banner() + menuScreen(0) +
                                 std::string(testing::kAnnounceLines[0].cp932) +
                                 std::string(testing::kOpeningText.cp932) +
                                 std::string(cp932<u8"スロット１ = 7\nスロット２ = 11\nスロット３ "
                                                   u8"= 3\nスロット４ = 11\nスロット５ = 57\n">) +
                                 menuScreen(1) + std::string(testing::kAnnounceLines[1].cp932) +
                                 std::string(testing::kOpeningText.cp932);
    ASSERT_GT(console_.shown.size(), expected.size());
    EXPECT_EQ(console_.shown.substr(0, expected.size()), expected);
    EXPECT_TRUE(console_.shown.ends_with(menuScreen(2)));
    // The start marker, five lines for each of the two packs, and the end marker.
    ASSERT_EQ(log_.appended.size(), 12u);
    EXPECT_EQ(log_.appended.front(), results_log::kStartMarker);
    EXPECT_EQ(log_.appended.back(), results_log::kEndMarker);
    EXPECT_EQ(clock_.flushedAtEachWait, (std::vector<bool>{true, true}));
}

TEST_F(MenuLoopTest, ChoiceFiveAndWrongNumbersOnlyAnswerAndLeaveTheCountAlone) {
    const std::string wrong(testing::kAnswerToAWrongNumber.cp932);
    const std::string preparing(testing::kAnswerToFive.cp932);
    struct Case {
        std::string input;
        std::string answers;
    };
    const Case cases[] = {
        {"5\n", preparing}, {"7\n", wrong},           {"-1\n", wrong},
        {"6\n", wrong},     {"99999999999\n", wrong}, {"abc def\n", wrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Console and log still hold the case before, which would spoil both comparisons below.
        console_.shown.clear();
        log_.appended.clear();
        EXPECT_EQ(run(c.input + "0\n").openedPackCount, 0);
        // The menu comes back after the answer with its count still at 0. "abc def" is one word
        // and so gets one answer, like the numbers.
        EXPECT_EQ(console_.shown, banner() + menuScreen(0) + c.answers + menuScreen(0));
        EXPECT_EQ(log_.appended.size(), 1u);
    }
    // The clock is not cleared between the cases, so this covers all of them: none may wait as the
    // opening of a pack does.
    EXPECT_TRUE(clock_.flushedAtEachWait.empty());
}

TEST_F(MenuLoopTest, TheEndOfInputEndsTheRunAsChoiceZeroDoes) {
    EXPECT_EQ(run("").openedPackCount, 0);
    EXPECT_EQ(log_.appended.size(), 1u);

    log_.appended.clear();
    // The 3 has no line end behind it and must still open its pack before the end of input closes
    // the run. The log then holds both markers and five lines.
    EXPECT_EQ(run("3").openedPackCount, 1);
    ASSERT_EQ(log_.appended.size(), 7u);
    EXPECT_EQ(log_.appended.back(), results_log::kEndMarker);
    EXPECT_TRUE(console_.shown.ends_with(menuScreen(1)));
}

TEST_F(MenuLoopTest, AWordAnswersOnceForItsWholeLine) {
    // The 2 opens a pack, "x junk" is answered as one word, and the 0 ends the run.
    run("2x junk\n0\n");
    const std::string wrong(testing::kAnswerToAWrongNumber.cp932);
    EXPECT_TRUE(console_.shown.ends_with(menuScreen(1) + wrong + menuScreen(1)));
    // First and last place being the same means that the answer stands there once. The check above
    // has already shown that it is there at all.
    EXPECT_EQ(console_.shown.find(wrong), console_.shown.rfind(wrong));
}

}  // namespace
}  // namespace karunemo::menu
