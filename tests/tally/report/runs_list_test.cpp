// The lines of --runs: each run's number, start line, result lines, end and packs, in columns.
#include "tally/report/runs_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "packs/card_packs.h"
#include "packs/pack_catalogue.h"
#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using text::cp932;

struct RunLineCase {
    const char* what;
    RunSummary run;
    std::string_view line;
};

TEST(RunsList, EachRunIsOneLineInColumns) {
    const std::vector<RunLineCase> cases = {
        {"packs of two kinds",
         {2, 22, {1, 0, 0, 2}, 15, false},
         cp932<u8"     2      22        15  なし  １×1　４×2\n">},
        {"no pack",
         {3, 39, {0, 0, 0, 0}, 0, false},
         cp932<u8"     3      39         0  なし  （なし）\n">},
        {"ended",
         {1, 3, {0, 2, 1, 0}, 15, true},
         cp932<u8"     1       3        15  あり  ２×2　３×1\n">},
        // Numbers wider than their columns stay apart.
        {"wide numbers",
         {1234567, 12345678, {1, 0, 0, 2}, 1234567890, false},
         cp932<u8"1234567 12345678 1234567890  なし  １×1　４×2\n">},
    };
    for (const RunLineCase& runLine : cases) {
        SCOPED_TRACE(runLine.what);
        std::string shown;
        appendRunLine(shown, runLine.run, RecordVocabulary::ofCatalogue());
        EXPECT_EQ(shown, runLine.line);
    }
}

// A pack's menu number in as many full-width digits as it has: pack 10 is １０, not its first.
TEST(RunsList, APackNumberOfTwoDigitsIsShownWhole) {
    packs::PackSpec tenth = packs::kPack2;
    tenth.menuNumber = 10;
    const std::array<const packs::PackSpec*, 1> catalogue = {&tenth};
    const RecordVocabulary vocabulary(catalogue);
    std::string shown;
    appendRunLine(shown, {1, 2, {3}, 15, true}, vocabulary);
    EXPECT_EQ(shown, cp932<u8"     1       2        15  あり  １０×3\n">);
}

TEST(RunsList, TheHeadingNamesTheColumns) {
    std::string heading;
    appendRunsHeading(heading);
    EXPECT_EQ(heading, cp932<u8"    回  開始行  結果の行  終了  開封したパック\n">);
}

}  // namespace
}  // namespace karunemo::tally
