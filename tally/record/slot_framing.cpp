/*
 * Tests whether a pack's lines fit its slots in order, and deals the lines of held packs out again
 * into packs that do. addPack holds back what fails the test; framedAgain runs when a fitting pack
 * follows or the run ends, and returns either a complete new framing or the held packs unchanged.
 */
#include "tally/record/slot_framing.h"

#include <algorithm>
#include <optional>

namespace karunemo::tally {
namespace {

// A pack being framed again: its pack, its lines so far.
struct Framing {
    std::size_t pack;
    std::vector<PackLine> lines;
};

}  // namespace

bool SlotFraming::inSlotOrder(const PackRead& read) const {
    // A line fits when some card of its name stands at this slot, even if its own card is another.
    // A pack cut short passes when the lines it has fit.
    for (std::size_t slot = 0; slot < read.lineCount; ++slot) {
        if (vocabulary_.sameNameAt(read.lines[slot].card, read.pack, slot) == nullptr) {
            return false;
        }
    }
    return true;
}

std::vector<PackRead> SlotFraming::framedAgain() {
    // Each line goes to the oldest pack being framed whose next slot it can be, or opens a pack
    // when it can be a first slot; two windows at once never have more than two packs open.
    constexpr std::size_t kMostOpen = 2;
    std::vector<Framing> open;
    std::vector<Framing> framed;
    bool whole = true;
    for (const PackRead& read : held_) {
        for (const PackLine& line : read.readLines()) {
            auto into = std::find_if(open.begin(), open.end(), [&](const Framing& framing) {
                // The count of lines so far is the next slot to fill: after two lines, slot 2.
                return vocabulary_.sameNameAt(line.card, framing.pack, framing.lines.size()) !=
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
                    // One line without a place ends the whole attempt; held_ is still untouched
                    // for the fallback.
                    whole = false;
                    break;
                }
                open.push_back({*firstSlotPack, {}});
                into = open.end() - 1;
            }
            into->lines.push_back(line);
            if (into->lines.size() == packs::kSlotsPerPack) {
                framed.push_back(std::move(*into));
                // Erasing keeps the other packs in opening order, which the search for the oldest
                // relies on.
                open.erase(into);
            }
        }
        if (!whole) {
            break;
        }
    }
    std::vector<PackRead> packs;
    if (whole && open.empty()) {
        // Until here the packs are in order of completion: one opened at number 10 may finish
        // after one opened at 11.
        std::sort(framed.begin(), framed.end(), [](const Framing& left, const Framing& right) {
            return left.lines.front().number < right.lines.front().number;
        });
        for (const Framing& framing : framed) {
            // The held packs share one run, since endRun empties held_, so the first one's run
            // serves for all.
            PackRead& read = packs.emplace_back(PackRead{held_.front().run,
                                                         framing.lines.front().number,
                                                         framing.pack,
                                                         {},
                                                         framing.lines.size(),
                                                         PackCut::None});
            std::copy(framing.lines.begin(), framing.lines.end(), read.lines.begin());
        }
    } else {
        packs = std::move(held_);
    }
    held_.clear();
    return packs;
}

}  // namespace karunemo::tally
