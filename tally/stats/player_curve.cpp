#include "tally/stats/player_curve.h"

#include <algorithm>

namespace karunemo::tally {

int PlayerCurve::kindsAfter(std::uint64_t packsOpened) const {
    return static_cast<int>(std::upper_bound(newKindAt.begin(), newKindAt.end(), packsOpened) -
                            newKindAt.begin());
}

PlayerCurves::PlayerCurves(std::size_t packCount, std::size_t nameCount)
    : curves_(packCount), owned_(packCount, std::vector<bool>(nameCount, false)) {}

void PlayerCurves::addPack(std::size_t pack, std::span<const std::size_t> nameIds) {
    PlayerCurve& curve = curves_[pack];
    ++curve.packs;
    for (std::size_t nameId : nameIds) {
        if (!owned_[pack][nameId]) {
            owned_[pack][nameId] = true;
            curve.newKindAt.push_back(curve.packs);
        }
    }
}

}  // namespace karunemo::tally
