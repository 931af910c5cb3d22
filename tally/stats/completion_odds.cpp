#include "tally/stats/completion_odds.h"

#include "packs/draw_odds.h"
#include "tally/stats/completion_chain.h"

namespace karunemo::tally {
namespace {

// The expected count is summed until what is left of it is below this.
constexpr double kTailLeft = 1e-12;
// Past this many packs the sum stops whatever is left; no pack of the catalogue comes near it.
constexpr std::uint64_t kMostPacks = 10'000'000;

}  // namespace

CompletionOdds completionOdds(std::span<const std::vector<int>> missingChances) {
    CompletionOdds odds;
    double noNewKind = 1;
    for (const std::vector<int>& missing : missingChances) {
        int missingInSlot = 0;
        for (int chance : missing) {
            missingInSlot += chance;
        }
        noNewKind *=
            static_cast<double>(packs::kDrawValueCount - missingInSlot) / packs::kDrawValueCount;
    }
    odds.newKindInNextPack = 1 - noNewKind;

    // The expected count is the sum over n of the chance that n packs leave a kind missing: the
    // steps of the chain that the completion curve takes too.
    PackChain chain(missingChances);
    double expected = 1;  // no pack at all leaves the missing kinds missing
    for (std::uint64_t packs = 1; packs <= kMostPacks; ++packs) {
        const double incomplete = chain.step();
        if (odds.packsForEvenOdds == 0 && incomplete <= 0.5) {
            odds.packsForEvenOdds = packs;
        }
        if (odds.packsForNineInTen == 0 && incomplete <= 0.1) {
            odds.packsForNineInTen = packs;
        }
        expected += incomplete;
        // Far out, each pack leaves at most 1 - smallestChance of the chance before it.
        if (odds.packsForNineInTen != 0 && incomplete / chain.smallestChance() < kTailLeft) {
            break;
        }
    }
    odds.expectedPacks = expected;
    return odds;
}

CompletionOdds packCompletionOdds(const RecordTally& tally, std::size_t pack) {
    std::vector<std::vector<int>> missing(packs::kSlotsPerPack);
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        for (const Card& card : tally.vocabulary().slotCards(pack, slot)) {
            if (!tally.ownsName(card.nameId)) {
                missing[slot].push_back(card.chances);
            }
        }
    }
    return completionOdds(missing);
}

}  // namespace karunemo::tally
