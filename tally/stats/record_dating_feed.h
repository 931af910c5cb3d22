// The record's packs as the dating takes them, from the pack reader's events: each line as the
// entries of its slot that show it. Read together with the counts, in one pass over the record.
#pragma once

#include <string>
#include <vector>

#include "tally/record/pack_reader.h"
#include "tally/record/record_vocabulary.h"
#include "tally/stats/record_dating.h"
#include "tally/stats/record_tally.h"

namespace karunemo::tally {

// Line k of the pack is taken as slot k of the pack its first line belongs to: a line that slot
// does not have leaves it no entry, and no second draws the pack.
PackToDate packToDate(const PackRead& read, const RecordVocabulary& vocabulary);

// A consumer of the pack reader's events: the tally counts them all, the dating takes each run and
// its packs. Two windows of karunemo that wrote into the record in the same moment can have
// interleaved their lines; packs whose lines are out of slot order are framed again by each
// line's slot, when that makes whole packs of them.
class TallyAndDating {
  public:
    // All three must outlive this object.
    TallyAndDating(RecordTally& tally, RecordDating& dating, const RecordVocabulary& vocabulary)
        : tally_(tally), dating_(dating), vocabulary_(vocabulary) {}

    void onResultLine(const ResultLineRead& read);
    void onPackRead(const PackRead& read);
    void onRunStart(const RunStart& start);
    void onEndMarker(const EndMarkerRead& marker);
    void onUnknownLine(const UnknownLineRead& unknown);
    void onRunEnd(const RunEnd& end);

  private:
    bool inSlotOrder(const PackRead& read) const;
    // Hands the packs held back to the dating, framed again where that makes them whole.
    void flushOutOfOrder();

    RecordTally& tally_;
    RecordDating& dating_;
    const RecordVocabulary& vocabulary_;
    // Packs of the current run whose lines are out of slot order, in the record's order.
    std::vector<PackRead> outOfOrder_;
    // The end markers of the current run, and whether result lines came after one: the run
    // before it was still open when it started, two windows of karunemo at once.
    std::uint64_t endMarkersInRun_ = 0;
    bool linesAfterEndMarker_ = false;
};

// Counts and dates the record that `pieces` hands over. Returns what `pieces` returns.
std::string tallyAndDateRecord(const RecordPieces& pieces, RecordTally& tally,
                               RecordDating& dating);

}  // namespace karunemo::tally
