// A player's own curve: the kinds each pack's own packs brought, pack after pack.
#include "tally/stats/player_curve.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tally/record_fixture.h"
#include "tally/report/curve_reading.h"

namespace karunemo::tally {
namespace {

using testing::kFixtureLines;
using testing::recordOf;

// The curves of `record`'s selection as --chart takes them: in the tally's reading.
PlayerCurves curvesOf(std::string_view record, std::optional<RunChoice> run) {
    SelectedPlayerCurves selected(RecordVocabulary::ofCatalogue(), run);
    RecordTally tally(RecordVocabulary::ofCatalogue(), run);
    tallyRecord(testing::piecesOf(record, 7), tally, selected);
    return selected.of(tally.selectedRun());
}

// The fixture's second pack 2 brings 憑依装着－エリア and ギゴバイト; pack 4's second brings
// ボルト・ヘッジホッグ alone. クリッター, owned from pack 3, is still new to pack 4.
TEST(PlayerCurves, CountEachPacksOwnDrawsInRecordOrder) {
    const PlayerCurves curves = curvesOf(recordOf(kFixtureLines), std::nullopt);
    EXPECT_EQ(curves.of(0).packs, 1u);
    EXPECT_EQ(curves.of(0).newKindAt.size(), 5u);
    EXPECT_EQ(curves.of(1).packs, 2u);
    EXPECT_EQ(curves.of(1).newKindAt, (std::vector<std::uint64_t>{1, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(kindsAfter(curves.of(1), 0), 0);
    EXPECT_EQ(kindsAfter(curves.of(1), 1), 5);
    EXPECT_EQ(kindsAfter(curves.of(1), 9), 7);
    EXPECT_EQ(curves.of(2).newKindAt.size(), 5u);
    EXPECT_EQ(curves.of(3).newKindAt, (std::vector<std::uint64_t>{1, 1, 1, 1, 1, 2}));
}

// Run 2 named from the start or counted back from the latest, and run 1 counted back; a run
// counted back past the first has no curves.
TEST(PlayerCurves, CountTheSelectedRunAlone) {
    for (const RunChoice run : {RunChoice{2, false}, RunChoice{1, true}}) {
        const PlayerCurves curves = curvesOf(recordOf(kFixtureLines), run);
        EXPECT_EQ(curves.of(1).packs, 0u);
        EXPECT_EQ(curves.of(2).packs, 0u);
        EXPECT_EQ(curves.of(3).packs, 2u);
        EXPECT_EQ(curves.of(0).packs, 1u);
    }
    const PlayerCurves first = curvesOf(recordOf(kFixtureLines), RunChoice{2, true});
    EXPECT_EQ(first.of(1).packs, 2u);
    EXPECT_EQ(first.of(3).packs, 0u);
    EXPECT_EQ(curvesOf(recordOf(kFixtureLines), RunChoice{3, true}).of(1).packs, 0u);
}

// A pack cut short by the next run's start counts as a pack, with the lines it has.
TEST(PlayerCurves, CountAPackCutShortWithItsLines) {
    const std::string record = recordOf({"", testing::kStart, text::cp932<u8"地霊使いアウス">,
                                         text::cp932<u8"憑依装着－アウス">, "", testing::kStart,
                                         text::cp932<u8"水霊使いエリア">});
    const PlayerCurves curves = curvesOf(record, std::nullopt);
    EXPECT_EQ(curves.of(1).packs, 2u);
    EXPECT_EQ(curves.of(1).newKindAt, (std::vector<std::uint64_t>{1, 1, 2}));
}

}  // namespace
}  // namespace karunemo::tally
