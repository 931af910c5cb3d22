// The audit's verdict over the runs it lists: what fails it, how packs that no second explains are
// counted, a run the selection cannot place left out of the judgement; and the range its heading
// names.
#include "tally/stats/audit_count.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace karunemo::tally {
namespace {

struct Listed {
    RunVerdict verdict;
    // The packs' seconds: nothing for a pack that no second explains.
    std::vector<std::optional<std::uint32_t>> seconds;
    // False stands for a run that the selection cannot place: it adds to undecided alone, whatever
    // its verdict and packs.
    bool chosen = true;
};

// Sets only the verdict and one pack for each second; all else in the dating keeps its default.
RunDating datingOf(const Listed& listed) {
    RunDating dating;
    dating.verdict = listed.verdict;
    for (const std::optional<std::uint32_t>& second : listed.seconds) {
        DatedPack pack;
        pack.second = second;
        dating.packs.push_back(pack);
    }
    return dating;
}

struct VerdictCase {
    const char* what;
    std::vector<Listed> runs;
    std::uint64_t strayLines;
    // undecided, withPacks, dated, packsUnexplained, outOfOrder, notChecked
    std::vector<std::uint64_t> counts;
    bool passes;
};

// Each fault is tried beside runs without it, so the six counts show that it raises its own figure
// and no other. Undecided runs do not fail the verdict by themselves: in the last case the run not
// checked does.
TEST(AuditCount, EachFaultFailsTheVerdictAndIsCountedOnItsOwn) {
    const Listed dated{RunVerdict::Dated, {100, 200}};
    const Listed explained{RunVerdict::Explained, {std::nullopt}};
    const Listed empty{RunVerdict::NoPacks, {}};
    // In the first case the run without packs is missing from withPacks, which gives 2 of 3 runs,
    // and only the Dated run counts as dated. A pack without a second adds to packsUnexplained
    // only under NotExplained: under Explained or NotChecked it adds nothing there.
    const std::vector<VerdictCase> cases = {
        {"dated, explained and empty runs", {dated, explained, empty}, 0, {0, 2, 1, 0, 0, 0}, true},
        {"no run", {}, 0, {0, 0, 0, 0, 0, 0}, true},
        {"stray lines", {dated}, 2, {0, 1, 1, 0, 0, 0}, false},
        {"a run out of order",
         {dated, {RunVerdict::OutOfOrder, {300}}},
         0,
         {0, 2, 1, 0, 1, 0},
         false},
        {"a run not checked",
         {{RunVerdict::NotChecked, {std::nullopt}}, dated},
         0,
         {0, 2, 1, 0, 0, 1},
         false},
        // The packs that no second explains count, not the runs that hold them.
        {"runs not explained",
         {{RunVerdict::NotExplained, {100, std::nullopt, std::nullopt}},
          {RunVerdict::NotExplained, {std::nullopt, 400}}},
         0,
         {0, 2, 0, 3, 0, 0},
         false},
        {"an undecided run not explained",
         {dated, {RunVerdict::NotExplained, {std::nullopt}, false}},
         0,
         {1, 1, 1, 0, 0, 0},
         true},
        {"an undecided run out of order beside a run not checked",
         {{RunVerdict::OutOfOrder, {300}, false}, {RunVerdict::NotChecked, {std::nullopt}}},
         0,
         {1, 1, 0, 0, 0, 1},
         false},
    };
    for (const VerdictCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        AuditCount count;
        for (const Listed& listed : testCase.runs) {
            count.addRun(datingOf(listed), listed.chosen);
        }
        StrayLines stray;
        stray.count = testCase.strayLines;
        // The line numbers only have to come back unchanged, so any value repeated to the right
        // length will do.
        stray.first = std::vector<std::uint64_t>(testCase.strayLines, 7);
        const AuditFigures figures = count.figures(stray);
        EXPECT_EQ((std::vector<std::uint64_t>{figures.undecided, figures.withPacks, figures.dated,
                                              figures.packsUnexplained, figures.outOfOrder,
                                              figures.notChecked}),
                  testCase.counts);
        EXPECT_EQ(figures.stray.count, testCase.strayLines);
        EXPECT_EQ(figures.stray.first, stray.first);
        EXPECT_EQ(figures.passes, testCase.passes);
    }
}

TEST(AuditCount, TheHeadingsRangeEndsAMinuteAfterTheLastWriteWhereThatIsSooner) {
    // Without a last write the range keeps its own end.
    EXPECT_EQ(auditRange({1000, 9000, 30, {}}).last, 9000u);
    // 5000 + 60 = 5060 comes before 9000 and becomes the end.
    EXPECT_EQ(auditRange({1000, 9000, 30, 5000}).last, 5060u);
    // 8990 + 60 = 9050 would lie past the end, so 9000 stays: a last write can shorten the range
    // but not extend it.
    EXPECT_EQ(auditRange({1000, 9000, 30, 8990}).last, 9000u);
    // The start and the largest gap pass through unchanged even where the end is moved.
    const AuditRange range = auditRange({1000, 9000, 30, 5000});
    EXPECT_EQ(range.first, 1000u);
    EXPECT_EQ(range.maxGap, 30u);
}

}  // namespace
}  // namespace karunemo::tally
