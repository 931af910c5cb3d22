// A player's own collecting of each pack: the kinds owned after each pack of it, counting only
// what packs of that pack brought, as the pool counts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "tally/record/pack_reader.h"
#include "tally/record/record_vocabulary.h"
#include "tally/stats/curve_figures.h"
#include "tally/stats/record_runs.h"

namespace karunemo::tally {

// Takes the packs in the order they were opened; its memory grows with the kinds, never with the
// packs.
class PlayerCurves {
  public:
    // `vocabulary` must outlive this object.
    explicit PlayerCurves(const RecordVocabulary& vocabulary);

    // One pack as the pack reader read it: five lines, or those a pack cut short has. A line that
    // a hand-edited record credits to another pack's card brought that pack nothing.
    void addPack(const PackRead& read);
    // As a consumer of the pack reader's packs, beside the tally that counts them.
    void onPackRead(const PackRead& read) { addPack(read); }

    const PlayerCurve& of(std::size_t pack) const { return curves_[pack]; }

  private:
    const RecordVocabulary& vocabulary_;
    std::vector<PlayerCurve> curves_;
    // By pack, then by name: whether packs of that pack brought it.
    std::vector<std::vector<bool>> owned_;
};

// The player's curves of the runs a selection counts, as a consumer of the pack reader's packs
// beside the tally that counts them. A run counted back from the latest is known only at the
// record's end: the latest runs with packs are each kept apart, as many as it counts back.
class SelectedPlayerCurves {
  public:
    // `vocabulary` must outlive this object; `run` as the tally was given it, nothing for the
    // whole record.
    SelectedPlayerCurves(const RecordVocabulary& vocabulary, std::optional<RunChoice> run);
    // The runs numbered in `chosenRuns` (ascending).
    SelectedPlayerCurves(const RecordVocabulary& vocabulary, std::vector<std::uint64_t> chosenRuns);

    void onPackRead(const PackRead& read);

    // After the record's end: the curves of `selectedRun` (the tally's), or of every pack counted.
    const PlayerCurves& of(std::optional<std::uint64_t> selectedRun) const;

  private:
    struct RunCurves {
        std::uint64_t run;
        PlayerCurves curves;
    };

    void addPack(const PackRead& read);

    const RecordVocabulary& vocabulary_;
    // The runs whose packs are taken: every run for the whole record or the latest.
    RunFilter filter_;
    // How many of the latest runs are kept apart; 0 when every pack counted is the selection's.
    std::uint64_t latest_ = 0;
    PlayerCurves counted_;
    std::deque<RunCurves> latestRuns_;
    PlayerCurves none_;
};

}  // namespace karunemo::tally
