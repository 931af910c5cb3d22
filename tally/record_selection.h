// How the outputs of karunemo-tally read the record and choose its runs: the range a pack is looked
// for in, the dating with its progress on standard error, which runs the options choose, and the
// counting of the runs chosen that the outputs of the counts write from.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "tally/stats/cover_figures.h"
#include "tally/stats/player_curve.h"
#include "tally/stats/record_dating.h"
#include "tally/stats/record_tally.h"
#include "tally/stats/time_selection.h"
#include "tally/tally_outputs.h"

namespace karunemo::tally {

// The seconds a pack of the record can have been opened at.
DatingRange datingRange(const Pipe& pipe);

// The zone the times are shown in: UTC with --utc, else the local one.
UtcOffsetAt shownZone(const TallyOptions& options, const TallyClock& clock);

// Dates the record and hands each run's dating to `look` (when given) and then to `each`.
void dateRecord(const RecordDating& dating, const Pipe& pipe,
                const std::function<void(const RunDating&)>& look,
                const std::function<void(const RunDating&)>& each);

// Whether a run's dating is among those the options select: --run's, or by --since and --until.
TimeChoice chosenBy(const TallyOptions& options, std::optional<std::uint64_t> selectedRun,
                    const RunDating& dating);

// Which runs the cover says the output covers.
CoveredRuns coveredBy(const TallyOptions& options);

// The runs an output counts, read from the record: the tally of the selection, the player's curves
// of its packs when asked for, and its cover.
using CountedWriter =
    std::function<void(const RecordTally&, const PlayerCurves&, const CoverFigures&)>;

// What an output of the counts needs beyond the tally.
struct SelectionNeeds {
    // The player's curves, for the pictures.
    bool curves = false;
    // A cover with the chosen runs' times and the audit's verdict, for --counts and the pictures:
    // the record is dated as --audit dates it, whatever the selection.
    bool datedCover = false;
};

// Reads the record and counts the runs the options choose, then hands the tally, the player's
// curves and the cover to `write`. Returns the exit status of the reading, or kSuccess once
// `write` has written and everything went out.
int countSelection(const Pipe& pipe, SelectionNeeds needs, const CountedWriter& write);

}  // namespace karunemo::tally
