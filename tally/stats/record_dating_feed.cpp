#include "tally/stats/record_dating_feed.h"

#include <algorithm>
#include <optional>

#include "packs/pack_catalogue.h"

namespace karunemo::tally {
namespace {

// A pack being framed again: its pack, its lines so far.
struct Framing {
    std::size_t pack;
    std::vector<PackLine> lines;
};

// The card of slot `slot` of pack `pack` that shows card `card`'s line, or nullptr when that slot
// has no such line.
const Card* cardAt(const RecordVocabulary& vocabulary, std::size_t card, std::size_t pack,
                   std::size_t slot) {
    for (const std::size_t same : vocabulary.cardsOfSameName(card)) {
        const Card& candidate = vocabulary.cards()[same];
        if (candidate.pack == pack && candidate.slot == slot) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

PackToDate packToDate(const PackRead& read, const RecordVocabulary& vocabulary) {
    PackToDate pack;
    pack.firstLine = read.firstLine;
    pack.pack = vocabulary.packs()[read.pack];
    pack.lines.knownLines = static_cast<int>(read.lineCount);
    for (std::size_t slot = 0; slot < read.lineCount; ++slot) {
        if (const Card* card = cardAt(vocabulary, read.lines[slot].card, read.pack, slot)) {
            for (const int entry : card->entries) {
                pack.lines.entries[slot].add(entry);
            }
        }
    }
    return pack;
}

bool TallyAndDating::inSlotOrder(const PackRead& read) const {
    for (std::size_t slot = 0; slot < read.lineCount; ++slot) {
        if (cardAt(vocabulary_, read.lines[slot].card, read.pack, slot) == nullptr) {
            return false;
        }
    }
    return true;
}

void TallyAndDating::onPackRead(const PackRead& read) {
    tally_.onPackRead(read);
    if (read.run == kBeforeFirstRun) {
        return;
    }
    if (!inSlotOrder(read)) {
        outOfOrder_.push_back(read);
        return;
    }
    flushOutOfOrder();
    dating_.addPack(packToDate(read, vocabulary_));
}

void TallyAndDating::onResultLine(const ResultLineRead& read) {
    tally_.onResultLine(read);
    // karunemo writes the start marker before any pack.
    if (read.run == kBeforeFirstRun) {
        dating_.addStrayLine(read.line);
    }
    linesAfterEndMarker_ = linesAfterEndMarker_ || endMarkersInRun_ != 0;
}

void TallyAndDating::onRunStart(const RunStart& start) {
    tally_.onRunStart(start);
    dating_.startRun(start.run, start.line);
    endMarkersInRun_ = 0;
    linesAfterEndMarker_ = false;
}

void TallyAndDating::onEndMarker(const EndMarkerRead& marker) {
    tally_.onEndMarker(marker);
    if (marker.run != kBeforeFirstRun) {
        ++endMarkersInRun_;
    }
}

void TallyAndDating::onUnknownLine(const UnknownLineRead& unknown) {
    tally_.onUnknownLine(unknown);
    dating_.addStrayLine(unknown.line.number);
}

void TallyAndDating::onRunEnd(const RunEnd& end) {
    flushOutOfOrder();
    // One window writes one end marker, after its last pack: a second, or packs after the first,
    // are the other window's.
    if (endMarkersInRun_ > 1 || linesAfterEndMarker_) {
        dating_.markOpenAlongside();
    }
    tally_.onRunEnd(end);
}

void TallyAndDating::flushOutOfOrder() {
    if (outOfOrder_.empty()) {
        return;
    }
    // Each line goes to the oldest pack being framed whose next slot it can be, or opens a pack
    // when it can be a first slot; two windows at once never have more than two packs open.
    constexpr std::size_t kMostOpen = 2;
    std::vector<Framing> open;
    std::vector<Framing> framed;
    bool whole = true;
    for (const PackRead& read : outOfOrder_) {
        for (const PackLine& line : read.readLines()) {
            auto into = std::find_if(open.begin(), open.end(), [&](const Framing& framing) {
                return cardAt(vocabulary_, line.card, framing.pack, framing.lines.size()) !=
                       nullptr;
            });
            if (into == open.end()) {
                std::optional<std::size_t> firstSlotPack;
                for (const std::size_t same : vocabulary_.cardsOfSameName(line.card)) {
                    if (vocabulary_.cards()[same].slot == 0) {
                        firstSlotPack = vocabulary_.cards()[same].pack;
                    }
                }
                if (!firstSlotPack || open.size() == kMostOpen) {
                    whole = false;
                    break;
                }
                open.push_back({*firstSlotPack, {}});
                into = open.end() - 1;
            }
            into->lines.push_back(line);
            if (into->lines.size() == packs::kSlotsPerPack) {
                framed.push_back(std::move(*into));
                open.erase(into);
            }
        }
        if (!whole) {
            break;
        }
    }
    if (whole && open.empty()) {
        std::sort(framed.begin(), framed.end(), [](const Framing& left, const Framing& right) {
            return left.lines.front().number < right.lines.front().number;
        });
        for (const Framing& framing : framed) {
            PackRead read{outOfOrder_.front().run,
                          framing.lines.front().number,
                          framing.pack,
                          {},
                          framing.lines.size(),
                          PackCut::None};
            std::copy(framing.lines.begin(), framing.lines.end(), read.lines.begin());
            dating_.addPack(packToDate(read, vocabulary_));
        }
    } else {
        for (const PackRead& read : outOfOrder_) {
            dating_.addPack(packToDate(read, vocabulary_));
        }
    }
    outOfOrder_.clear();
}

std::string tallyAndDateRecord(const RecordPieces& pieces, RecordTally& tally,
                               RecordDating& dating) {
    TallyAndDating both(tally, dating, tally.vocabulary());
    std::string failure = readRecord(pieces, tally.vocabulary(), both);
    if (failure.empty()) {
        tally.onRecordEnd();
    }
    return failure;
}

}  // namespace karunemo::tally
