// Packs framed again by their lines' slots. Two windows of karunemo writing at once can interleave
// their lines (results_log.h); the pack reader, which counts five result lines from each marker,
// then frames packs out of both windows' lines, and framed by each line's slot they are each
// window's packs again. The dating takes the packs so; the counts take them as read.
#pragma once

#include <string>
#include <vector>

#include "tally/record/pack_reader.h"
#include "tally/record/record_vocabulary.h"

namespace karunemo::tally {

// Takes a run's packs as the pack reader frames them and hands them on framed by slot: a pack
// whose lines are in slot order at once; packs out of slot order held back while they stand
// together, then framed again by each line's slot when that makes whole packs of all their lines,
// else as they were read.
class SlotFraming {
  public:
    // `vocabulary` must outlive this object.
    explicit SlotFraming(const RecordVocabulary& vocabulary) : vocabulary_(vocabulary) {}

    // Both hand `take` the packs framed by then, in the record's order.
    template <typename Take>
    void addPack(const PackRead& read, Take&& take) {
        if (!inSlotOrder(read)) {
            held_.push_back(read);
            return;
        }
        handOnHeld(take);
        take(read);
    }
    // After the run's last pack.
    template <typename Take>
    void endRun(Take&& take) {
        handOnHeld(take);
    }

  private:
    template <typename Take>
    void handOnHeld(Take& take) {
        if (held_.empty()) {
            return;
        }
        for (const PackRead& framed : framedAgain()) {
            take(framed);
        }
    }
    // Whether line k of `read` can be slot k of its pack, for every line.
    bool inSlotOrder(const PackRead& read) const;
    // The packs held back, framed again where that makes them whole; none is held after.
    std::vector<PackRead> framedAgain();

    const RecordVocabulary& vocabulary_;
    // Packs of the current run whose lines are out of slot order, in the record's order.
    std::vector<PackRead> held_;
};

// Hands the pack reader's events on to `Sink`, and with them every pack framed by slot, to
// Sink::onPackFramedBySlot(const PackRead&): a run's packs in the record's order, all of them
// before its RunEnd; packs before the first run as they were read, since no window wrote them.
template <typename Sink>
class SlotFramedEvents {
  public:
    // Both must outlive this object.
    SlotFramedEvents(const RecordVocabulary& vocabulary, Sink& sink)
        : framing_(vocabulary), sink_(sink) {}

    void onResultLine(const ResultLineRead& read) { sink_.onResultLine(read); }
    void onPackRead(const PackRead& read) {
        sink_.onPackRead(read);
        if (read.run == kBeforeFirstRun) {
            sink_.onPackFramedBySlot(read);
            return;
        }
        framing_.addPack(read,
                         [this](const PackRead& framed) { sink_.onPackFramedBySlot(framed); });
    }
    void onRunStart(const RunStart& start) { sink_.onRunStart(start); }
    void onEndMarker(const EndMarkerRead& marker) { sink_.onEndMarker(marker); }
    void onUnknownLine(const UnknownLineRead& unknown) { sink_.onUnknownLine(unknown); }
    void onRunEnd(const RunEnd& end) {
        framing_.endRun([this](const PackRead& framed) { sink_.onPackFramedBySlot(framed); });
        sink_.onRunEnd(end);
    }

  private:
    SlotFraming framing_;
    Sink& sink_;
};

// As readRecord, with every pack framed by slot handed to `sink` beside the pack reader's events.
template <typename Sink>
std::string readRecordFramedBySlot(const RecordPieces& pieces, const RecordVocabulary& vocabulary,
                                   Sink& sink) {
    SlotFramedEvents<Sink> events(vocabulary, sink);
    return readRecord(pieces, vocabulary, events);
}

}  // namespace karunemo::tally
