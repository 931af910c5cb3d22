// How long the completion curves of the catalogue's four packs take from nothing, all four
// together: the best of many runs, against a goal of 20 ms. Run by bench/pictures.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "packs/pack_spec.h"
#include "tally/record/record_vocabulary.h"
#include "tally/stats/completion_curve.h"

namespace {

using namespace karunemo;

constexpr double kGoalMilliseconds = 20;
constexpr int kRuns = 50;

}  // namespace

int main() {
    const tally::RecordVocabulary& vocabulary = tally::RecordVocabulary::ofCatalogue();
    std::vector<std::vector<std::vector<int>>> chancesOfPacks;
    for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
        std::vector<std::vector<int>> chances(packs::kSlotsPerPack);
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            for (const tally::Card& card : vocabulary.slotCards(pack, slot)) {
                chances[slot].push_back(card.chances);
            }
        }
        chancesOfPacks.push_back(std::move(chances));
    }
    double best = 1e9;
    std::size_t points = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        points = 0;
        for (const auto& chances : chancesOfPacks) {
            points += tally::completionCurve(chances).points.size();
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
