// How long the completion curves of the catalogue's four packs take from nothing, all four
// together: the best of many runs, against a goal of 20 ms. Run by bench/pictures.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "tally/record/record_vocabulary.h"
#include "tally/stats/completion_curve.h"

namespace {

using namespace karunemo;

constexpr double kGoalMilliseconds = 20;
constexpr int kRuns = 50;

}  // namespace

int main() {
    const tally::RecordVocabulary& vocabulary = tally::RecordVocabulary::ofCatalogue();
    double best = 1e9;
    std::size_t points = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        points = 0;
        for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
            points +=
                tally::packCompletionCurve(vocabulary, pack, tally::PlayerCurve{}).points.size();
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    std::printf(
        "the four packs' curves from nothing (%zu points): %.2f ms, best of %d; goal < %.0f ms: "
        "%s\n",
        points, best, kRuns, kGoalMilliseconds, best < kGoalMilliseconds ? "met" : "NOT met");
    return 0;
}
