// The record's packs as the dating takes them, from the pack reader's events: each line as the
// entries of its slot that show it. Read together with the counts, in one pass over the record
// (record/event_sinks.h).
#pragma once

#include "tally/record/pack_reader.h"
#include "tally/record/record_vocabulary.h"
#include "tally/record/slot_framing.h"
#include "tally/stats/record_dating.h"

namespace karunemo::tally {

// Line k of the pack is taken as slot k of the pack its first line belongs to: a line that slot
// does not have leaves it no entry, and no second draws the pack.
PackToDate packToDate(const PackRead& read, const RecordVocabulary& vocabulary);

// The dating's consumer of the pack reader's events: each run and its packs framed by slot
// (slot_framing.h), and the lines karunemo never writes where they stand.
class DatingFeed {
  public:
    // Both must outlive this object.
    DatingFeed(RecordDating& dating, const RecordVocabulary& vocabulary)
        : dating_(dating), vocabulary_(vocabulary) {}

    void onResultLine(const ResultLineRead& read);
    void onPackFramedBySlot(const PackRead& framed);
    void onRunStart(const RunStart& start);
    void onUnknownLine(const UnknownLineRead& unknown);
    void onRunEnd(const RunEnd& end);

  private:
    RecordDating& dating_;
    const RecordVocabulary& vocabulary_;
};

}  // namespace karunemo::tally
