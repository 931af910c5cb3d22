// Several runs of the built program appending to one record at the same time.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/program_session.h"
#include "support/record_lines.h"
#include "support/record_name.h"
#include "support/temporary_directory.h"

namespace karunemo {
namespace {

constexpr std::size_t kRuns = 4;
using Positions = std::array<std::size_t, kRuns>;

// True when `merged` is the lines of all `runs` interleaved, each run's lines in their own order.
// A search over how far each run has got, since runs may share lines (markers, the same card).
bool isInterleaving(const std::vector<std::string>& merged,
                    const std::array<std::vector<std::string>, kRuns>& runs) {
    std::size_t total = 0;
    for (const auto& run : runs) {
        total += run.size();
    }
    if (merged.size() != total) {
        return false;
    }
    std::set<Positions> seen;
    std::vector<Positions> pending = {Positions{}};
    while (!pending.empty()) {
        const Positions at = pending.back();
        pending.pop_back();
        std::size_t done = 0;
        for (std::size_t run = 0; run < kRuns; ++run) {
            done += at[run];
        }
        if (done == total) {
            return true;
        }
        for (std::size_t run = 0; run < kRuns; ++run) {
            if (at[run] < runs[run].size() && runs[run][at[run]] == merged[done]) {
                Positions next = at;
                ++next[run];
                if (seen.insert(next).second) {
                    pending.push_back(next);
                }
            }
        }
    }
    return false;
}

TEST(ConcurrentRuns, FourRunsAppendingAtOnceLoseNoLineAndKeepEachRunsOrder) {
    testing::TemporaryDirectory directory;
    std::vector<std::unique_ptr<testing::ProgramSession>> sessions;
    for (std::size_t run = 0; run < kRuns; ++run) {
        // Each run opens its own pack three times; they all start in the same second.
        const std::string choice = std::to_string(run + 1) + "\n";
        testing::ProgramOptions options;
        options.program = KARUNEMO_PROGRAM;
        options.input = choice + choice + choice + "0\n";
        options.workingDirectory = directory.path();
        sessions.push_back(std::make_unique<testing::ProgramSession>(options));
        sessions.back()->closeInput();
    }

    std::array<std::vector<std::string>, kRuns> expected;
    for (std::size_t run = 0; run < kRuns; ++run) {
        const testing::ProgramRun result = sessions[run]->finish();
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardError, "");
        const std::vector<std::string> shown = testing::resultLinesShown(result.standardOutput);
        EXPECT_EQ(shown.size(), 3 * packs::kSlotsPerPack);
        expected[run] = testing::expectedRecordLines(shown, true);
    }
    const std::vector<std::string> record =
        testing::recordLines(testing::readFile(directory.path() / testing::kRecordName));
    EXPECT_TRUE(isInterleaving(record, expected));
}

}  // namespace
}  // namespace karunemo
