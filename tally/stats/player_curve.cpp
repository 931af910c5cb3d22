/*
 * Notes, pack by pack, when each new kind turned up in the chosen runs. PlayerCurves counts
 * whatever it is given; SelectedPlayerCurves decides what that is, either by a filter or by
 * keeping the latest runs apart until the end of the record shows which one was meant. For a run
 * counted from the latest, of() therefore has its answer only after the last pack.
 */
#include "tally/stats/player_curve.h"

namespace karunemo::tally {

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
        // A name counts once for each kind of pack, and only from a card of the pack being read.
        // As packs was raised first, a first pack with four different names of its own adds 1 four
        // times.
        if (card.pack == read.pack && !owned[card.nameId]) {
            owned[card.nameId] = true;
            curve.newKindAt.push_back(curve.packs);
        }
    }
}

SelectedPlayerCurves::SelectedPlayerCurves(const RecordVocabulary& vocabulary,
                                           std::optional<RunChoice> run)
    : vocabulary_(vocabulary),
      latest_(run && run->fromLatest ? run->number : 0),
      counted_(vocabulary),
      none_(vocabulary) {
    if (run && !run->fromLatest) {
        filter_ = RunFilter::ofNumber(run->number);
    }
}

SelectedPlayerCurves::SelectedPlayerCurves(const RecordVocabulary& vocabulary,
                                           std::vector<std::uint64_t> chosenRuns)
    : SelectedPlayerCurves(vocabulary, std::nullopt) {
    filter_ = RunFilter::ofChosen(std::move(chosenRuns));
}

void SelectedPlayerCurves::onPackRead(const PackRead& read) {
    if (filter_.takes(read.run)) {
        addPack(read);
    }
}

void SelectedPlayerCurves::addPack(const PackRead& read) {
    if (latest_ == 0) {
        counted_.addPack(read);
        return;
    }
    // A change of run number opens a new entry, so the packs of a run must come together. With
    // latest_ at 2, runs 1, 2 and 3 leave 2 and 3.
    if (latestRuns_.empty() || latestRuns_.back().run != read.run) {
        latestRuns_.push_back({read.run, PlayerCurves(vocabulary_)});
        if (latestRuns_.size() > latest_) {
            latestRuns_.pop_front();
        }
    }
    latestRuns_.back().curves.addPack(read);
}

const PlayerCurves& SelectedPlayerCurves::of(std::optional<std::uint64_t> selectedRun) const {
    if (latest_ == 0) {
        return counted_;
    }
    for (const RunCurves& run : latestRuns_) {
        if (selectedRun && run.run == *selectedRun) {
            return run.curves;
        }
    }
    return none_;
}

}  // namespace karunemo::tally
