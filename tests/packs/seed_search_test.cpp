/*
 * Checks the search for the seconds at which opening a pack draws a given set of lines. Most lines
 * come from linesDrawnAt for a chosen second, so that at least one match is known beforehand. The
 * reference is a plain loop: secondsByOpening draws the pack anew at each second, and
 * secondsByDraws asks the search's own draws(), which the first test holds against the former.
 * Search methods, thread counts, limits and ranges must then all give the same ascending list.
 * Ranges and intervals include both of their ends.
 */
#include "packs/seed_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "packs/card_packs.h"
#include "packs/draw_generator.h"
#include "packs/test_pack.h"
#include "support/drawn_pack_lines.h"

namespace karunemo::packs {
namespace {

// Two seeds this far apart differ only in bit 31, which is not part of a drawn value, so they are
// expected to draw the same pack. Each match thus has a twin in the other half of the seconds.
constexpr std::uint32_t kTwinDistance = std::uint32_t{1} << 31;
constexpr std::uint32_t kLastSecond = 0xFFFFFFFF;

using testing::linesDrawnAt;

// The seconds that draw `lines`, by opening the pack at each second of the range in turn.
std::vector<std::uint32_t> secondsByOpening(const PackSpec& pack, const PackLines& lines,
                                            std::uint32_t first, std::uint32_t last) {
    std::vector<std::uint32_t> found;
    // The counter has 64 bits because last may be 0xFFFFFFFF: a 32-bit counter would wrap to 0
    // after it and never get past last.
    for (std::uint64_t second = first; second <= last; ++second) {
        DrawGenerator generator;
        generator.reseed(static_cast<std::uint32_t>(second));
        // Stays true when no line is known, so that every second of the range then counts as a
        // match.
        bool drawsAll = true;
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(lines.knownLines); ++slot) {
            // The draw stands to the left of &&, so each known slot takes its value in turn even
            // after a miss. Once false, drawsAll stays false for this second.
            drawsAll = lines.entries[slot].contains(generator.drawIndex(pack.slots[slot].size())) &&
                       drawsAll;
        }
        if (drawsAll) {
            found.push_back(static_cast<std::uint32_t>(second));
        }
    }
    return found;
}

// A pack whose rarest lines are rare, so that a search from the drawn values stays quick, with a
// slot of two entries beside the first, which the search steps through one low bit at a time.
// clang-format off
constexpr PackSpec kRarePack{
    9,
    "rare",
    "rare\n",
    {
        numberedSlot(128, "first %d\n"),
        numberedSlot(2, "second %d\n"),
        numberedSlot(9, "third %d\n"),
        numberedSlot(13, "fourth %d\n"),
        numberedSlot(128, "fifth %d\n"),
    },
};
// clang-format on
static_assert(isWellFormed(kRarePack));

constexpr std::array kMethods = {SeedSearchMethod::Fastest, SeedSearchMethod::SecondBySecond,
                                 SeedSearchMethod::FromDrawnValues};

// One search: the lines are those drawn at openedAt, and the range from first to last is what gets
// searched. openedAt may lie outside that range, as in the case of the twin's two days.
struct SearchCase {
    const char* name;
    const PackSpec* pack;
    std::uint32_t openedAt;
    // Counted from the first slot on. Slots after it are left open, and 0 leaves the whole pack
    // open.
    int knownLines;
    std::uint32_t first;
    std::uint32_t last;
};

// Ranges narrow (a plain loop), wide enough for the tables, and across both ends of the seconds;
// the search from drawn values covers all seconds whatever the range, so only the packs whose
// rarest lines are rare enough to keep it quick take it here.
const SearchCase kSearchCases[] = {
    {"test pack, an hour around it", &kTestPack, 1'781'234'567, 5, 1'781'232'767, 1'781'236'367},
    {"test pack, two days", &kTestPack, 1'781'234'567, 5, 1'781'100'000, 1'781'300'000},
    {"test pack, its twin's two days", &kTestPack, 1'781'234'567, 5, 1'781'100'000 + kTwinDistance,
     1'781'300'000 + kTwinDistance},
    {"test pack, first seconds of all", &kTestPack, 70'000, 4, 0, 300'000},
    {"test pack, last seconds of all", &kTestPack, kLastSecond - 5, 4, kLastSecond - 300'000,
     kLastSecond},
    {"pack 2, a day", &kPack2, 1'700'000'000, 5, 1'699'950'000, 1'700'050'000},
    {"pack 3, a day", &kPack3, 1'234'567'890, 5, 1'234'500'000, 1'234'600'000},
    {"pack 3 cut short after two lines", &kPack3, 1'234'567'890, 2, 1'234'560'000, 1'234'580'000},
    {"pack 4, a day", &kPack4, 987'654'321, 5, 987'600'000, 987'700'000},
    {"pack 4 cut short after three lines", &kPack4, 987'654'321, 3, 987'650'000, 987'700'000},
    {"pack 4 cut short before its first line", &kPack4, 987'654'321, 0, 987'654'000, 987'654'100},
    {"rare pack", &kRarePack, 3'000'000'000, 5, 2'999'900'000, 3'000'100'000},
    {"rare pack cut short after two lines", &kRarePack, 3'000'000'000, 2, 2'999'990'000,
     3'000'010'000},
    {"rare pack cut short after one line", &kRarePack, 3'000'000'000, 1, 2'999'990'000,
     3'000'010'000},
};

TEST(SeedSearch, FindsTheSecondsThatOpeningThePackAtEachSecondFinds) {
    for (const SearchCase& test : kSearchCases) {
        SCOPED_TRACE(test.name);
        const PackLines lines = linesDrawnAt(*test.pack, test.openedAt, test.knownLines);
        const SeedSearch search(*test.pack, lines);
        const std::vector<std::uint32_t> expected =
            secondsByOpening(*test.pack, lines, test.first, test.last);
        // Tests the reference itself: where the range holds the second the lines were taken from,
        // the plain loop has to find it. The twin's range does not hold it and is passed over.
        if (test.openedAt >= test.first && test.openedAt <= test.last) {
            EXPECT_TRUE(std::ranges::binary_search(expected, test.openedAt));
        }
        for (const SeedSearchMethod method : kMethods) {
            SCOPED_TRACE(static_cast<int>(method));
            if (method != SeedSearchMethod::FromDrawnValues) {
                EXPECT_EQ(search.seconds(test.first, test.last, {.method = method}), expected);
                // The same search on one thread, so that the result cannot depend on how the work
                // is shared out.
                EXPECT_EQ(search.seconds(test.first, test.last, {.threads = 1, .method = method}),
                          expected);
                EXPECT_EQ(search.count(test.first, test.last, {.method = method}), expected.size());
            } else if (test.pack == &kRarePack ||
                       (test.pack == &kTestPack && test.knownLines == 5)) {
                // The method goes through all seconds, yet only those inside the range may come
                // back. Five lines of the test pack match about one second in 20^4 * 80 =
                // 12'800'000.
                EXPECT_EQ(search.seconds(test.first, test.last, {.method = method}), expected);
            }
        }
        // Asks about the first 101 seconds, misses included. The shortest range in the table is
        // just that long; a shorter one would be asked about seconds that expected does not cover.
        // The second condition ends the loop if the counter wraps past the last second.
        for (std::uint32_t second = test.first; second <= test.first + 100 && second >= test.first;
             ++second) {
            EXPECT_EQ(search.draws(second), std::ranges::binary_search(expected, second));
        }
    }
}

TEST(SeedSearch, AcceptsEitherEntryOfALineThatASlotListsTwice) {
    // 精神操作 stands at entries 3 and 7 of pack 4's slot 5.
    PackLines lines;
    lines.knownLines = 5;
    // The first four slots allow all their entries, counted from 1 to the size itself, so only the
    // fifth decides which seconds match.
    for (std::size_t slot = 0; slot < 4; ++slot) {
        for (int entry = 1; entry <= kPack4.slots[slot].size(); ++entry) {
            lines.entries[slot].add(entry);
        }
    }
    lines.entries[4].add(3);
    lines.entries[4].add(7);
    const SeedSearch search(kPack4, lines);
    const std::vector<std::uint32_t> found = search.seconds(1'600'000'000, 1'600'100'000);
    EXPECT_EQ(found, secondsByOpening(kPack4, lines, 1'600'000'000, 1'600'100'000));
    // Nine places for the entries 1 to 8, so that an entry is its own index; place 0 stays unused.
    std::array<int, 9> drawnEntries{};
    for (const std::uint32_t second : found) {
        DrawGenerator generator;
        generator.reseed(second);
        for (std::size_t slot = 0; slot < 4; ++slot) {
            // The result is dropped, but the draw has to be made: the fifth slot takes the fifth
            // value of the sequence.
            generator.drawIndex(kPack4.slots[slot].size());
        }
        ++drawnEntries[static_cast<std::size_t>(generator.drawIndex(8))];
    }
    // Both entries must turn up among the matches, and together they must account for all of them.
    // A search that knew only the first entry of the line would leave the count for 7 at zero.
    EXPECT_GT(drawnEntries[3], 0);
    EXPECT_GT(drawnEntries[7], 0);
    EXPECT_EQ(drawnEntries[3] + drawnEntries[7], static_cast<int>(found.size()));
}

TEST(SeedSearch, IncludesBothEndsOfTheRange) {
    const std::uint32_t openedAt = 1'500'000'000;
    const SeedSearch search(kPack3, linesDrawnAt(kPack3, openedAt, 5));
    EXPECT_EQ(search.seconds(openedAt, openedAt), std::vector{openedAt});
    EXPECT_EQ(search.seconds(openedAt, openedAt + 5).front(), openedAt);
    EXPECT_EQ(search.seconds(openedAt - 5, openedAt).back(), openedAt);
    // A range whose first second lies after its last is simply empty and no error. The intervals
    // of secondsIn are stricter and throw.
    EXPECT_TRUE(search.seconds(openedAt + 1, openedAt).empty());
    EXPECT_EQ(search.count(openedAt, openedAt), 1U);
    EXPECT_EQ(search.count(openedAt + 1, openedAt), 0U);

    const SeedSearch everySecond(kPack3, linesDrawnAt(kPack3, openedAt, 0));
    // A range that ends on the last second must stop there and not wrap to 0.
    EXPECT_EQ(everySecond.seconds(kLastSecond - 2, kLastSecond),
              (std::vector{kLastSecond - 2, kLastSecond - 1, kLastSecond}));
    // With no line known all 2^32 seconds match, one more than 32 bits can hold, so the count has
    // to be wider than a second.
    EXPECT_EQ(everySecond.count(0, kLastSecond), std::uint64_t{1} << 32);
}

TEST(SeedSearch, StopsAtTheLimitWithTheLowestSeconds) {
    const std::uint32_t openedAt = 1'400'000'000;
    const PackLines oneLine = linesDrawnAt(kPack3, openedAt, 1);
    const SeedSearch search(kPack3, oneLine);
    const std::vector<std::uint32_t> expected =
        secondsByOpening(kPack3, oneLine, openedAt, openedAt + 1'000);
    // The window of 1'001 seconds has to hold at least ten matches, as begin() + 10 is taken from
    // it. It is in ascending order, so these are also the ten lowest matches from openedAt up to
    // the last second.
    const std::vector<std::uint32_t> firstTen(expected.begin(), expected.begin() + 10);
    for (const SeedSearchMethod method :
         {SeedSearchMethod::Fastest, SeedSearchMethod::SecondBySecond}) {
        SCOPED_TRACE(static_cast<int>(method));
        EXPECT_EQ(search.seconds(openedAt, kLastSecond, {.limit = 10, .method = method}), firstTen);
    }
    // A limit of 0 means no seconds at all; it does not stand for "no limit".
    EXPECT_TRUE(search.seconds(openedAt, kLastSecond, {.limit = 0}).empty());

    // From the values the seconds come in no order, and the lowest must still be kept.
    const SeedSearch testPack(kTestPack, linesDrawnAt(kTestPack, openedAt, 5));
    const SeedSearchOptions fromValues{.method = SeedSearchMethod::FromDrawnValues};
    const std::vector<std::uint32_t> all = testPack.seconds(0, kLastSecond, fromValues);
    // Far more matches than the limit of 10 below, so the limited searches really have something
    // to leave out. It also makes sure that begin() + 10 exists.
    ASSERT_GT(all.size(), 100U);
    for (const unsigned threads : {1U, 0U}) {
        SeedSearchOptions limited = fromValues;
        limited.limit = 10;
        limited.threads = threads;
        // Compared with the start of the unlimited list: stopping at the first ten matches met
        // would give other seconds, since they are not met in order.
        EXPECT_EQ(testPack.seconds(0, kLastSecond, limited),
                  std::vector(all.begin(), all.begin() + 10));
    }
}

TEST(SeedSearch, FindsEverySecondOfTheWholeRangeWithItsTwin) {
    const std::uint32_t openedAt = 1'766'000'000;
    const PackLines lines = linesDrawnAt(kTestPack, openedAt, 5);
    const SeedSearch search(kTestPack, lines);
    const std::vector<std::uint32_t> found = search.seconds(0, kLastSecond);
    // About 2^32 / (20^4 * 80) seconds.
    EXPECT_GT(found.size(), 250U);
    // The estimate comes to about 335, and the two bounds leave room on either side for the actual
    // spread.
    EXPECT_LT(found.size(), 450U);
    EXPECT_TRUE(std::ranges::is_sorted(found));
    // In a sorted list equal seconds stand side by side, so finding no such pair means that no
    // second was reported twice.
    EXPECT_EQ(std::ranges::adjacent_find(found), found.end());
    EXPECT_TRUE(std::ranges::binary_search(found, openedAt));
    // openedAt is below 2^31, so the subtraction wraps: 1'766'000'000 becomes 3'913'483'648.
    // Modulo 2^32 it makes no difference whether the distance is added or taken away.
    EXPECT_TRUE(std::ranges::binary_search(found, openedAt - kTwinDistance));
    EXPECT_TRUE(
        std::ranges::all_of(found, [&](std::uint32_t second) { return search.draws(second); }));
    // The upper half is the lower half moved by 2^31.
    const auto upper = std::ranges::lower_bound(found, kTwinDistance);
    // Fatal, because std::equal below is given no end for its second range and reads as many
    // seconds from upper as the lower half holds.
    ASSERT_EQ(upper - found.begin(), found.end() - upper);
    EXPECT_TRUE(std::equal(found.begin(), upper, upper, [](std::uint32_t low, std::uint32_t high) {
        return low + kTwinDistance == high;
    }));
    EXPECT_EQ(search.count(0, kLastSecond), found.size());
    // Both ends of all seconds, with every second there that opening the pack finds.
    const std::vector<std::uint32_t> below = secondsByOpening(kTestPack, lines, 0, 200'000);
    const std::vector<std::uint32_t> above =
        secondsByOpening(kTestPack, lines, kLastSecond - 200'000, kLastSecond);
    // upper_bound keeps a match at 200'000 itself, as the plain loop includes its last second. In
    // the same way lower_bound below keeps a match on the first second of the upper window.
    EXPECT_EQ(std::vector(found.begin(), std::ranges::upper_bound(found, 200'000U)), below);
    EXPECT_EQ(std::vector(std::ranges::lower_bound(found, kLastSecond - 200'000), found.end()),
              above);
}

// The seconds of `intervals` that draw the lines, by asking draws at each in turn.
std::vector<std::uint32_t> secondsByDraws(const SeedSearch& search,
                                          const std::vector<SecondInterval>& intervals) {
    // The list comes out ascending, and so comparable with the search, only when the intervals
    // themselves rise.
    std::vector<std::uint32_t> found;
    for (const SecondInterval& interval : intervals) {
        for (std::uint64_t second = interval.first; second <= interval.last; ++second) {
            if (search.draws(static_cast<std::uint32_t>(second))) {
                found.push_back(static_cast<std::uint32_t>(second));
            }
        }
    }
    return found;
}

// `count` intervals of `length` seconds each, one every `every` seconds from `first` on.
std::vector<SecondInterval> spacedIntervals(std::uint32_t first, std::uint32_t count,
                                            std::uint32_t length, std::uint32_t every) {
    std::vector<SecondInterval> intervals;
    for (std::uint32_t index = 0; index < count; ++index) {
        // The last second is included, hence the - 1: with a length of 40 and one every 100, the
        // second interval runs from first + 100 to first + 139. The length must be at least 1 and
        // no greater than the spacing, or intervals would be empty or overlap.
        intervals.push_back({first + index * every, first + index * every + length - 1});
    }
    return intervals;
}

struct IntervalsCase {
    const char* name;
    std::vector<SecondInterval> intervals;
};

// The spaced cases are laid out so that openedAt begins an interval: 30'000 is 300 steps of 100,
// and 9'000'000 is 6 steps of 1'500'000. Each therefore holds at least one match.
TEST(SeedSearch, FindsInIntervalsTheSecondsThatDrawTheLinesThere) {
    const std::uint32_t openedAt = 1'600'000'000;
    // Both ends of all seconds, one second alone, a range wider than 2^16, hundreds of a few
    // seconds, and twelve million seconds that threads take in blocks across the intervals.
    const IntervalsCase cases[] = {
        {"both ends of all seconds", {{0, 3'000}, {kLastSecond - 3'000, kLastSecond}}},
        {"the pack's own second", {{openedAt, openedAt}}},
        {"the second after it", {{openedAt + 1, openedAt + 1}}},
        {"next to one another", {{openedAt - 10, openedAt}, {openedAt + 1, openedAt + 10}}},
        {"more than 2^16 seconds", {{openedAt - 70'000, openedAt + 70'000}}},
        {"hundreds of a few seconds", spacedIntervals(openedAt - 30'000, 600, 40, 100)},
        {"blocks across intervals", spacedIntervals(openedAt - 9'000'000, 12, 999'999, 1'500'000)},
    };
    struct Lines {
        const PackSpec* pack;
        int knownLines;
        // Whether the search from the drawn values is tried with these lines; otherwise the loop
        // below passes it over.
        bool fromValues;
    };
    // Pack 4 cut short matches often; the test pack's rare lines keep the search from the drawn
    // values quick.
    for (const Lines& lines : {Lines{&kPack4, 2, false}, Lines{&kTestPack, 5, true}}) {
        SCOPED_TRACE(lines.pack->menuNumber);
        const SeedSearch search(*lines.pack, linesDrawnAt(*lines.pack, openedAt, lines.knownLines));
        for (const IntervalsCase& test : cases) {
            SCOPED_TRACE(test.name);
            const std::vector<std::uint32_t> expected = secondsByDraws(search, test.intervals);
            // There may be fewer than seven matches, for one in the case of a single second, so
            // the end is held to the size of the list.
            const std::vector<std::uint32_t> firstSeven(
                expected.begin(),
                expected.begin() + std::min<std::ptrdiff_t>(7, std::ssize(expected)));
            for (const SeedSearchMethod method : kMethods) {
                SCOPED_TRACE(static_cast<int>(method));
                if (method == SeedSearchMethod::FromDrawnValues && !lines.fromValues) {
                    continue;
                }
                EXPECT_EQ(search.secondsIn(test.intervals, {.method = method}), expected);
                EXPECT_EQ(search.secondsIn(test.intervals, {.threads = 3, .method = method}),
                          expected);
                // The limit counts over all intervals together and not for each one: the seven
                // lowest matches are wanted, wherever they lie.
                EXPECT_EQ(search.secondsIn(test.intervals, {.limit = 7, .method = method}),
                          firstSeven);
            }
        }
    }
}

// Refused are, in turn, an interval that ends before it begins, two that share the second 10, two
// that overlap, and two in falling order. Intervals that merely touch, with one beginning the
// second after the other ends, are accepted, as the test before this one shows.
TEST(SeedSearch, TakesOnlyIntervalsThatHoldASecondAndRiseApart) {
    const SeedSearch search(kPack3, linesDrawnAt(kPack3, 1'500'000'000, 5));
    // No intervals at all is a valid question with an empty answer, and does not throw.
    EXPECT_TRUE(search.secondsIn({}).empty());
    const std::vector<std::vector<SecondInterval>> refused = {
        {{10, 9}},
        {{0, 10}, {10, 20}},
        {{0, 10}, {5, 20}},
        {{20, 30}, {0, 10}},
    };
    for (const std::vector<SecondInterval>& intervals : refused) {
        EXPECT_THROW(search.secondsIn(intervals), std::invalid_argument);
    }
    // Every second, with no line known, to the limit.
    const SeedSearch everySecond(kPack3, linesDrawnAt(kPack3, 1'500'000'000, 0));
    const std::vector<SecondInterval> intervals = {{5, 6}, {kLastSecond - 1, kLastSecond}};
    EXPECT_EQ(everySecond.secondsIn(intervals),
              (std::vector{5U, 6U, kLastSecond - 1, kLastSecond}));
    // The limit falls in the middle of the second interval, which must be cut there and not taken
    // whole or left out.
    EXPECT_EQ(everySecond.secondsIn(intervals, {.limit = 3}),
              (std::vector{5U, 6U, kLastSecond - 1}));
}

TEST(SeedSearch, GivesTheShareOfSecondsThatDrawTheLines) {
    // For each known slot, the values whose entry the line allows, counted one by one.
    const auto shareByValues = [](const PackSpec& pack, const PackLines& lines) {
        // With no known line the product stays at 1, the share of a pack about which nothing is
        // known.
        double share = 1;
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(lines.knownLines); ++slot) {
            int allowed = 0;
            // Goes through each value the generator can give, since the entries of a slot need not
            // be equally likely. With 5 entries, 32768 = 5 * 6553 + 3, so entries 1 to 3 have 6554
            // values each and entries 4 and 5 have 6553.
            for (int value = 0; value <= static_cast<int>(DrawGenerator::kValueMask); ++value) {
                allowed +=
                    lines.entries[slot].contains(value % pack.slots[slot].size() + 1) ? 1 : 0;
            }
            // The share is the product of the shares of the single slots. It is worked out from
            // the values alone, not by counting seconds.
            share *= allowed / 32768.0;
        }
        return share;
    };
    PackLines twoEntries = linesDrawnAt(kPack4, 1'600'000'000, 5);
    // add only widens a set, so the entry drawn at that second has to go first. The slot then
    // allows just 3 and 7.
    twoEntries.entries[4] = {};
    twoEntries.entries[4].add(3);
    twoEntries.entries[4].add(7);
    struct ShareCase {
        const PackSpec* pack;
        PackLines lines;
    };
    // Pack 2's slots of 5 and 6 do not divide the 32768 values, and give their first entries one
    // value more.
    for (const ShareCase& test : {ShareCase{&kPack2, linesDrawnAt(kPack2, 1'700'000'000, 5)},
                                  ShareCase{&kPack3, linesDrawnAt(kPack3, 1'234'567'890, 2)},
                                  ShareCase{&kPack4, twoEntries},
                                  ShareCase{&kTestPack, linesDrawnAt(kTestPack, 1'781'234'567, 5)},
                                  ShareCase{&kPack4, linesDrawnAt(kPack4, 1'600'000'000, 0)}}) {
        SCOPED_TRACE(test.pack->menuNumber);
        // Compared with a small tolerance, because the two sides may round their products
        // differently.
        EXPECT_DOUBLE_EQ(SeedSearch(*test.pack, test.lines).matchingShare(),
                         shareByValues(*test.pack, test.lines));
    }
    // Exact this time: without a known line there is nothing to multiply and so nothing to round.
    EXPECT_EQ(SeedSearch(kPack4, linesDrawnAt(kPack4, 1'600'000'000, 0)).matchingShare(), 1.0);
}

TEST(SeedSearch, RefusesAPackOfMoreThanFiveLinesAndEntriesOutOfReach) {
    PackLines lines;
    // One more than the five slots of a pack. This and the negative number below are refused when
    // the search is built, before any second is looked at.
    lines.knownLines = 6;
    EXPECT_THROW(SeedSearch(kPack2, lines), std::invalid_argument);
    lines.knownLines = -1;
    EXPECT_THROW(SeedSearch(kPack2, lines), std::invalid_argument);
    EntrySet entries;
    // Entries count from 1, so 0 is outside the set just as the number after the largest one is.
    // The largest itself is accepted below.
    EXPECT_THROW(entries.add(0), std::invalid_argument);
    EXPECT_THROW(entries.add(EntrySet::kLargestEntry + 1), std::invalid_argument);
    entries.add(EntrySet::kLargestEntry);
    EXPECT_TRUE(entries.contains(EntrySet::kLargestEntry));
    // The two refused entries have left nothing behind, and the largest one has not landed on the
    // place of entry 1.
    EXPECT_FALSE(entries.contains(1));
}

}  // namespace
}  // namespace karunemo::packs
