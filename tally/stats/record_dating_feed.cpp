/*
 * Turns the pack reader's events into calls on the dating, in the order they come: runs are
 * started, their packs added slot by slot, and lines out of place counted as stray.
 */
#include "tally/stats/record_dating_feed.h"

namespace karunemo::tally {

PackToDate packToDate(const PackRead& read, const RecordVocabulary& vocabulary) {
    PackToDate pack;
    pack.firstLine = read.firstLine;
    pack.pack = vocabulary.packs()[read.pack];
    pack.lines.knownLines = static_cast<int>(read.lineCount);
    for (std::size_t slot = 0; slot < read.lineCount; ++slot) {
        if (const Card* card = vocabulary.sameNameAt(read.lines[slot].card, read.pack, slot)) {
            for (const int entry : card->entries) {
                pack.lines.entries[slot].add(entry);
            }
        }
    }
    return pack;
}

void DatingFeed::onPackFramedBySlot(const PackRead& framed) {
    // Such a pack would make addPack open a run 0 of its own; its lines go to the stray ones
    // instead.
    if (framed.run != kBeforeFirstRun) {
        dating_.addPack(packToDate(framed, vocabulary_));
    }
}

void DatingFeed::onResultLine(const ResultLineRead& read) {
    // karunemo writes the start marker before any pack.
    if (read.run == kBeforeFirstRun) {
        dating_.addStrayLine(read.line);
    }
}

void DatingFeed::onRunStart(const RunStart& start) {
    dating_.startRun(start.run, start.line);
}

void DatingFeed::onUnknownLine(const UnknownLineRead& unknown) {
    dating_.addStrayLine(unknown.line.number);
}

void DatingFeed::onRunEnd(const RunEnd& end) {
    // Packs of two windows at once can share a second.
    if (end.writtenAlongside) {
        // Sent at the run's end because markOpenAlongside has no effect on a run without packs
        // yet.
        dating_.markOpenAlongside();
    }
}

}  // namespace karunemo::tally
