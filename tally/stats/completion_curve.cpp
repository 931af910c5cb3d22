#include "tally/stats/completion_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "packs/pack_spec.h"
#include "tally/stats/completion_chain.h"

namespace karunemo::tally {
namespace {

constexpr double kLowShare = 0.1;
constexpr double kHighShare = 0.9;
constexpr long kLowPercentile = 10;
constexpr long kHighPercentile = 90;
constexpr double kNinetyNine = 0.99;
// Sums of chances that should reach a share exactly (a half, a tenth) may fall short of it by
// rounding; they are given this much.
constexpr double kRoundingSlack = 1e-12;
// Below this chance of a kind still missing, the points would no longer move in any digit shown.
constexpr double kSettled = 1e-12;
// The pictures show a little beyond the player's packs, so that the curve ahead reads at a glance:
// twice them, and never fewer than this.
constexpr std::uint64_t kFewestPacksShown = 10;

// The smallest k with a chance of at least `share` of owning k kinds or fewer.
int kindsAtShare(const std::vector<double>& byMissing, int kinds, double share) {
    double owningAtMost = 0;
    for (int owned = 0; owned < kinds; ++owned) {
        owningAtMost += byMissing[static_cast<std::size_t>(kinds - owned)];
        if (owningAtMost >= share - kRoundingSlack) {
            return owned;
        }
    }
    return kinds;
}

CurvePoint pointOf(const std::vector<double>& byMissing, int kinds) {
    CurvePoint point;
    double expectedMissing = 0;
    for (std::size_t missing = 0; missing < byMissing.size(); ++missing) {
        expectedMissing += static_cast<double>(missing) * byMissing[missing];
    }
    point.expectedKinds = kinds - expectedMissing;
    point.lowKinds = kindsAtShare(byMissing, kinds, kLowShare);
    point.highKinds = kindsAtShare(byMissing, kinds, kHighShare);
    return point;
}

Standing standingOf(const std::vector<double>& byMissing, int kinds, int playerKinds) {
    Standing standing;
    for (int owned = 0; owned <= kinds; ++owned) {
        const double chance = byMissing[static_cast<std::size_t>(kinds - owned)];
        if (owned < playerKinds) {
            standing.fewerKinds += chance;
        } else if (owned == playerKinds) {
            standing.sameKinds += chance;
        }
    }
    return standing;
}

}  // namespace

CompletionCurve completionCurve(std::span<const std::vector<int>> chances,
                                std::optional<PlayerPoint> player) {
    PackChain chain(chances);
    CompletionCurve curve;
    curve.kinds = static_cast<int>(chain.missingAtStart());
    curve.points.push_back({});
    std::vector<double> byMissing;
    const std::uint64_t playerPacks = player ? player->packs : 0;
    if (player && player->packs == 0) {
        chain.chanceByMissing(byMissing);
        curve.standing = standingOf(byMissing, curve.kinds, player->kinds);
    }
    bool settled = false;
    for (std::uint64_t packs = 1; curve.packsForNinetyNine == 0 || packs <= playerPacks; ++packs) {
        if (!settled) {
            const double incomplete = chain.step();
            chain.chanceByMissing(byMissing);
            curve.points.push_back(pointOf(byMissing, curve.kinds));
            if (curve.packsForNinetyNine == 0 && incomplete <= 1 - kNinetyNine + kRoundingSlack) {
                curve.packsForNinetyNine = packs;
            }
            settled = incomplete < kSettled;
        }
        if (player && packs == playerPacks) {
            curve.standing = standingOf(byMissing, curve.kinds, player->kinds);
        }
    }
    // The curve is worked out up to the 99 % point at least; a sealed run of a few packs is drawn
    // over a span that keeps its steps apart.
    const std::uint64_t ahead = std::max(2 * playerPacks, kFewestPacksShown);
    curve.lastPacks = std::max(std::min(ahead, curve.packsForNinetyNine), playerPacks);
    return curve;
}

CompletionCurve packCompletionCurve(const RecordVocabulary& vocabulary, std::size_t pack,
                                    const PlayerCurve& player) {
    std::vector<std::vector<int>> chances(packs::kSlotsPerPack);
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        for (const Card& card : vocabulary.slotCards(pack, slot)) {
            chances[slot].push_back(card.chances);
        }
    }
    return completionCurve(chances,
                           PlayerPoint{player.packs, static_cast<int>(player.newKindAt.size())});
}

PackCurves playerAgainstCurve(CompletionCurve completion, PlayerCurve player) {
    const Standing share = completion.standing.value_or(Standing{});
    PackCurves curves;
    curves.percentile =
        std::clamp(std::lround((share.fewerKinds + share.sameKinds / 2) * 100), 0L, 100L);
    // The words follow the percentile shown, so that they never contradict the band's 10-90 %.
    curves.place = curves.percentile > kHighPercentile  ? BandPlace::Above
                   : curves.percentile < kLowPercentile ? BandPlace::Below
                                                        : BandPlace::Inside;
    curves.completion = std::move(completion);
    curves.player = std::move(player);
    return curves;
}

}  // namespace karunemo::tally
