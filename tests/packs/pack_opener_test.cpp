/*
 * Opens packs with a fake console, log and clock and compares the lines that come out with fixed
 * expectations. The seed is the clock reading taken after the wait, and the wait moves the fake on
 * by one second, so a test that wants seed s starts the clock at s - 1. One test holds two seeds
 * of each pack against lines written out here, another goes through seeds until each table entry
 * has turned up. The last two cover packs opened in a row and readings beyond 32 bits.
 */
#include "packs/pack_opener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "packs/pack_catalogue.h"
#include "support/fakes.h"
#include "support/menu_screen.h"
#include "support/pack_fixture.h"

namespace karunemo::packs {
namespace {

using testing::FakeClock;
using testing::RecordingConsole;
using testing::RecordingLog;

// What each pack yields for the clock readings 0 and 1, written as the player reads it; the record
// holds the code page 932 form.
struct PackDraw {
    // Serves both as the key into the catalogue and, less one, as the index of the pack's
    // announcement.
    int menuNumber;
    // Signed and 64 bits wide, so that the clock can start at seed - 1 even for seed 0.
    std::int64_t seed;
    std::vector<std::string_view> lines;
};

// An entry is the drawn value modulo the size of the slot, plus one. Seed 0 gives 346, 130, 10982,
// 1090 and 11656; with test pack slots of 20, 20, 20, 20 and 80 entries that makes 7, 11, 3, 11
// and 57.
TEST(PackOpener, EachPackDrawsItsFiveSlotsFromTheSeed) {
    using text::cp932;
    // clang-format off
    const PackDraw draws[] = {
        {1, 0, {cp932<u8"スロット１ = 7\n">, cp932<u8"スロット２ = 11\n">, cp932<u8"スロット３ = 3\n">,
                cp932<u8"スロット４ = 11\n">, cp932<u8"スロット５ = 57\n">}},
        {1, 1, {cp932<u8"スロット１ = 11\n">, cp932<u8"スロット２ = 3\n">, cp932<u8"スロット３ = 11\n">,
                cp932<u8"スロット４ = 17\n">, cp932<u8"スロット５ = 78\n">}},
        {2, 0, {cp932<u8"闇霊使いダルク\n">, cp932<u8"憑依装着－アウス\n">, cp932<u8"燃え盛るヒータ\n">,
                cp932<u8"闇霊術－「欲」\n">, cp932<u8"Ｄ・ナポレオン\n">}},
        {2, 1, {cp932<u8"闇霊使いダルク\n">, cp932<u8"憑依装着－ヒータ\n">, cp932<u8"燃え盛るヒータ\n">,
                cp932<u8"闇霊術－「欲」\n">, cp932<u8"ギゴバイト\n">}},
        {3, 0, {cp932<u8"Ｎｏ.１７ リバイス・ドラゴン\n">, cp932<u8"タスケナイト\n">,
                cp932<u8"アチャチャアーチャー\n">, cp932<u8"トライデント・ウォリアー\n">,
                cp932<u8"ハウリング・ウォリアー\n">}},
        {3, 1, {cp932<u8"Ｎｏ.１７ リバイス・ドラゴン\n">, cp932<u8"ガガガガードナー\n">,
                cp932<u8"クリッター\n">, cp932<u8"トライデント・ウォリアー\n">,
                cp932<u8"スター・ブラスト\n">}},
        {4, 0, {cp932<u8"スターダスト・ドラゴン\n">, cp932<u8"グローアップ・バルブ\n">,
                cp932<u8"ビッグ・ピース・ゴーレム\n">, cp932<u8"黄泉ガエル\n">,
                cp932<u8"スケープ・ゴート\n">}},
        {4, 1, {cp932<u8"スターダスト・ドラゴン\n">, cp932<u8"トップ・ランナー\n">,
                cp932<u8"パワー・ジャイアント\n">, cp932<u8"黄泉ガエル\n">,
                cp932<u8"精神同調波\n">}},
    };
    // clang-format on
    for (const PackDraw& draw : draws) {
        SCOPED_TRACE(::testing::Message() << "pack " << draw.menuNumber << ", seed " << draw.seed);
        RecordingConsole console;
        RecordingLog log;
        // The clock is read after the wait, which moves the fake on by one second.
        FakeClock clock(draw.seed - 1, console);
        PackOpener opener(console, log, clock);
        // The result is dereferenced at once, so each menu number in the table has to be one the
        // catalogue knows.
        const PackSpec& pack = *PackCatalogue::find(draw.menuNumber);
        opener.openPack(pack);

        // The log keeps one entry a line, the console one running text, so the same lines are
        // needed joined as well.
        std::string lines;
        for (std::string_view line : draw.lines) {
            lines += line;
        }
        EXPECT_EQ(log.appended, std::vector<std::string>(draw.lines.begin(), draw.lines.end()));
        EXPECT_EQ(console.shown, std::string(testing::kAnnounceLines[draw.menuNumber - 1].cp932) +
                                     std::string(testing::kOpeningText.cp932) + lines);
        // One wait for the pack, with the opening text already flushed when it begins.
        EXPECT_EQ(clock.flushedAtEachWait, std::vector<bool>{true});
    }
}

// Seed after seed until every entry of every slot has been drawn, each pack's lines held against
// the fixture's copy of the packs' tables, drawn by the rule written out.
TEST(PackOpener, EveryEntryOfEveryPackIsTheLineOfItsTable) {
    const testing::PackFixture fixture;
    // Starts with every entry of the fixture and shrinks as entries are drawn. What is left at the
    // end was never reached.
    std::set<testing::PackFixture::Entry> notYetDrawn;
    for (const auto& [entry, line] : fixture.lines()) {
        notYetDrawn.insert(entry);
    }
    const auto anyLeftOf = [&](int pack) {
        return std::any_of(
            notYetDrawn.begin(), notYetDrawn.end(),
            [&](const testing::PackFixture::Entry& entry) { return entry[0] == pack; });
    };
    for (int pack = 1; pack <= 4; ++pack) {
        // Moves on to the next pack as soon as all entries of this one have been seen. The upper
        // bound keeps an entry that can never be drawn from looping for ever; it then shows up in
        // the check after the loops.
        for (std::uint32_t seed = 0; seed < 100'000 && anyLeftOf(pack); ++seed) {
            // New fakes for each seed, so that the log holds the lines of this one pack and
            // nothing else.
            RecordingConsole console;
            RecordingLog log;
            FakeClock clock(std::int64_t{seed} - 1, console);
            PackOpener(console, log, clock).openPack(*PackCatalogue::find(pack));
            std::vector<testing::PackFixture::Entry> drawn;
            // Gives the expected text and also fills drawn with the entries behind it, which are
            // then struck off.
            const std::string expected = fixture.drawnLines(pack, seed, &drawn);
            ASSERT_EQ(log.joined(), expected) << "pack " << pack << ", seed " << seed;
            for (const testing::PackFixture::Entry& entry : drawn) {
                notYetDrawn.erase(entry);
            }
        }
    }
    EXPECT_TRUE(notYetDrawn.empty()) << notYetDrawn.size() << " entries never drawn";
}

TEST(PackOpener, PacksOpenedOneAfterAnotherGetSeedsASecondApart) {
    RecordingConsole console;
    RecordingLog log;
    FakeClock clock(-1, console);
    PackOpener opener(console, log, clock);
    opener.openPack(kPack2);
    opener.openPack(kPack2);
    ASSERT_EQ(log.appended.size(), 10u);
    // Seeds 0 and then 1: the second pack is not a repeat of the first.
    EXPECT_EQ(log.appended[1], text::cp932<u8"憑依装着－アウス\n">);
    EXPECT_EQ(log.appended[6], text::cp932<u8"憑依装着－ヒータ\n">);
}

TEST(PackOpener, TheClockIsTakenModulo2To32) {
    RecordingConsole console;
    RecordingLog log;
    FakeClock clock((std::int64_t{1} << 32) - 1, console);  // reads 2^32 after the wait: seed 0
    PackOpener opener(console, log, clock);
    opener.openPack(kTestPack);
    ASSERT_EQ(log.appended.size(), 5u);
    // 2^32 leaves 0 when cut to 32 bits, so this is the first line of seed 0. Seed 1 would give 11
    // here.
    EXPECT_EQ(log.appended[0], text::cp932<u8"スロット１ = 7\n">);
}

}  // namespace
}  // namespace karunemo::packs
