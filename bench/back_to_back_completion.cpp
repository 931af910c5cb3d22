// How many packs it takes to own every kind of a pack when they are opened back to back, seeded
// one second apart as karunemo seeds them in a row, against packs opened at moments spread apart
// (seeds drawn at random), beside what the odds model says. Draws with the program's own
// generator and tables.
//
// Usage: back_to_back_completion [STARTS]   (default 20000 starting seconds for each pack)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "packs/pack_catalogue.h"
#include "support/completion_simulation.h"
#include "tally/record/record_vocabulary.h"
#include "tally/stats/completion_odds.h"
#include "tally/stats/record_tally.h"

namespace {

using namespace karunemo;

// Past this many packs a try counts as never completing.
constexpr std::uint64_t kMostPacks = 1'000'000;

struct Summary {
    double mean = 0;
    std::uint64_t median = 0;
    std::uint64_t ninetieth = 0;
    std::size_t never = 0;
};

Summary summarise(std::vector<std::uint64_t> counts) {
    Summary summary;
    std::vector<std::uint64_t> completed;
    for (std::uint64_t count : counts) {
        if (count > kMostPacks) {
            ++summary.never;
        } else {
            completed.push_back(count);
        }
    }
    if (completed.empty()) {
        return summary;
    }
    std::sort(completed.begin(), completed.end());
    double sum = 0;
    for (std::uint64_t count : completed) {
        sum += static_cast<double>(count);
    }
    summary.mean = sum / static_cast<double>(completed.size());
    summary.median = completed[completed.size() / 2];
    summary.ninetieth = completed[completed.size() * 9 / 10];
    return summary;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t starts = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
    const tally::RecordVocabulary& vocabulary = tally::RecordVocabulary::ofCatalogue();
    const tally::RecordTally nothing(vocabulary);
    std::mt19937 random(20261218);
    std::printf(
        "%zu tries for each pack; columns: mean, median and 90th percentile of the packs "
        "that own every kind\n",
        starts);
    std::printf("%-6s %22s %28s %36s\n", "pack", "model (mean 50% 90%)",
                "spread apart (mean 50% 90%)", "back to back (mean 50% 90% never)");
    for (std::size_t pack = 0; pack < vocabulary.packs().size(); ++pack) {
        const tally::CompletionOdds odds = tally::packCompletionOdds(nothing, pack);
        const packs::PackSpec& drawnPack = *vocabulary.packs()[pack];
        std::vector<std::uint64_t> spread;
        std::vector<std::uint64_t> inARow;
        for (std::size_t start = 0; start < starts; ++start) {
            spread.push_back(testing::packsToComplete(
                drawnPack, [&] { return static_cast<std::uint32_t>(random()); }, kMostPacks));
            std::uint32_t second = static_cast<std::uint32_t>(random());
            inARow.push_back(testing::packsToComplete(
                drawnPack, [&] { return second++; }, kMostPacks));
        }
        const Summary apart = summarise(spread);
        const Summary row = summarise(inARow);
        std::printf("%-6d %8.1f %6llu %6llu %10.1f %8llu %8llu %10.1f %8llu %8llu %6zu\n",
                    vocabulary.packs()[pack]->menuNumber, odds.expectedPacks,
                    static_cast<unsigned long long>(odds.packsForEvenOdds),
                    static_cast<unsigned long long>(odds.packsForNineInTen), apart.mean,
                    static_cast<unsigned long long>(apart.median),
                    static_cast<unsigned long long>(apart.ninetieth), row.mean,
                    static_cast<unsigned long long>(row.median),
                    static_cast<unsigned long long>(row.ninetieth), row.never);
    }
    return 0;
}
