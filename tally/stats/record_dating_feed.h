// The record's packs as the dating takes them, from the pack reader's events: each line as the
// entries of its slot that show it. Read together with the counts, in one pass over the record.
#pragma once

#include <string>

#include "tally/record/pack_reader.h"
#include "tally/record/record_vocabulary.h"
#include "tally/record/slot_framing.h"
#include "tally/stats/record_dating.h"
#include "tally/stats/record_tally.h"

namespace karunemo::tally {

// Line k of the pack is taken as slot k of the pack its first line belongs to: a line that slot
// does not have leaves it no entry, and no second draws the pack.
PackToDate packToDate(const PackRead& read, const RecordVocabulary& vocabulary);

// A consumer of the pack reader's events, with the packs framed by slot (slot_framing.h): the
// tally counts the events, the dating takes each run and its packs framed by slot.
class TallyAndDating {
  public:
    // All three must outlive this object.
    TallyAndDating(RecordTally& tally, RecordDating& dating, const RecordVocabulary& vocabulary)
        : tally_(tally), dating_(dating), vocabulary_(vocabulary) {}

    void onResultLine(const ResultLineRead& read);
    void onPackRead(const PackRead& read) { tally_.onPackRead(read); }
    void onPackFramedBySlot(const PackRead& framed);
    void onRunStart(const RunStart& start);
    void onEndMarker(const EndMarkerRead& marker) { tally_.onEndMarker(marker); }
    void onUnknownLine(const UnknownLineRead& unknown);
    void onRunEnd(const RunEnd& end);

  private:
    RecordTally& tally_;
    RecordDating& dating_;
    const RecordVocabulary& vocabulary_;
};

// Counts and dates the record that `pieces` hands over. Returns what `pieces` returns.
std::string tallyAndDateRecord(const RecordPieces& pieces, RecordTally& tally,
                               RecordDating& dating);

}  // namespace karunemo::tally
