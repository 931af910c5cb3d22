#include "tally/stats/player_curve.h"

#include <algorithm>

namespace karunemo::tally {

int PlayerCurve::kindsAfter(std::uint64_t packsOpened) const {
    return static_cast<int>(std::upper_bound(newKindAt.begin(), newKindAt.end(), packsOpened) -
                            newKindAt.begin());
}

PlayerCurves::PlayerCurves(const RecordVocabulary& vocabulary)
    : vocabulary_(vocabulary),
      curves_(vocabulary.packs().size()),
      owned_(vocabulary.packs().size(), std::vector<bool>(vocabulary.nameCount(), false)) {}

void PlayerCurves::addPack(const PackRead& read) {
    PlayerCurve& curve = curves_[read.pack];
    std::vector<bool>& owned = owned_[read.pack];
    ++curve.packs;
    for (const PackLine& line : read.readLines()) {
        const Card& card = vocabulary_.cards()[line.card];
        if (card.pack == read.pack && !owned[card.nameId]) {
            owned[card.nameId] = true;
            curve.newKindAt.push_back(curve.packs);
        }
    }
}

}  // namespace karunemo::tally
