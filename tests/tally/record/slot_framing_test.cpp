// Packs framed again by slot: two windows' lines interleaved in one run become each window's packs.
#include "tally/record/slot_framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tally/record_fixture.h"

namespace karunemo::tally {
namespace {

using testing::kStart;
using testing::recordOf;
using text::cp932;

// Each pack framed by slot as its menu number and line numbers, and each run's end.
struct FramedSink {
    std::vector<std::string> framed;

    void onRunStart(const RunStart&) {}
    void onEndMarker(const EndMarkerRead&) {}
    void onResultLine(const ResultLineRead&) {}
    void onPackRead(const PackRead&) {}
    void onPackFramedBySlot(const PackRead& read) {
        std::string text = "pack ";
        text += std::to_string(RecordVocabulary::ofCatalogue().packs()[read.pack]->menuNumber);
        text += ":";
        for (const PackLine& line : read.readLines()) {
            text += ' ';
            text += std::to_string(line.number);
        }
        framed.push_back(text);
    }
    void onUnknownLine(const UnknownLineRead&) {}
    void onRunEnd(const RunEnd&) { framed.push_back("run ends"); }
};

TEST(SlotFraming, InterleavedWindowsGetTheirPacksBackAndOtherPacksStayAsRead) {
    const std::vector<std::string_view>& pack2 = testing::kPack2Lines;
    const std::vector<std::string_view>& pack3 = testing::kPack3Lines;
    const std::string_view trishula = cp932<u8"氷結界の龍 トリシューラ">;
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        std::vector<std::string> framed;
    };
    const std::vector<Case> cases = {
        // Then a pack of one window alone: the packs held back go on before it.
        {"line by line",
         {kStart, pack2[0], pack3[0], pack2[1], pack3[1], pack2[2], pack3[2], pack2[3], pack3[3],
          pack2[4], pack3[4], pack3[0], pack3[1], pack3[2], pack3[3], pack3[4]},
         {"pack 2: 2 4 6 8 10", "pack 3: 3 5 7 9 11", "pack 3: 12 13 14 15 16", "run ends"}},
        {"two lines swapped by hand, with no first slot to frame a pack from",
         {kStart, pack2[1], pack2[0], pack2[2], pack2[3], pack2[4]},
         {"pack 2: 2 3 4 5 6", "run ends"}},
        {"three packs open at once, more than two windows write",
         {kStart, pack2[0], pack3[0], trishula, pack2[1], pack3[1]},
         {"pack 2: 2 3 4 5 6", "run ends"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        FramedSink sink;
        EXPECT_EQ(readRecordFramedBySlot(testing::piecesOf(recordOf(testCase.lines), 7),
                                         RecordVocabulary::ofCatalogue(), sink),
                  "");
        EXPECT_EQ(sink.framed, testCase.framed);
    }
}

}  // namespace
}  // namespace karunemo::tally
