/*
 * Lists the cards not yet held, as text grouped by pack or as CSV rows. Both forms walk the packs
 * and slots in the order of the figures and pass over packs that were not opened. A numbered slot
 * is described by runs of missing numbers, another slot by missing names, so each form branches on
 * that. The number line is a function of its own because the main report uses it too.
 */
#include "tally/report/missing_cards.h"

#include <algorithm>
#include <cstdint>

#include "packs/pack_title.h"
#include "tally/report/number_format.h"
#include "tally/report/tally_csv.h"
#include "tally/report/tally_texts.h"
#include "text/byte_order_marks.h"
#include "text/cp932_to_utf8.h"
#include "text/utf8_bytes.h"

namespace karunemo::tally {
namespace {

// Whether a numbered slot's card stands among its missing numbers.
bool isMissing(const SlotFigures& slot, const CardFigures& card) {
    // Both ends of a run belong to it, so the run 3 to 5 covers entry 5. A card that stands at
    // several entries counts as missing when one of them falls in a run.
    return std::ranges::any_of(slot.missingNumbers, [&](const MissingNumbers& numbers) {
        return std::ranges::any_of(card.entries, [&](int entry) {
            return entry >= numbers.first && entry <= numbers.last;
        });
    });
}

bool missesAny(const PackFigures& pack) {
    return pack.opened && std::ranges::any_of(pack.slots, [](const SlotFigures& slot) {
               return !slot.missingNumbers.empty() || !slot.missingNames.empty();
           });
}

}  // namespace

// The slot's labelFormat is dereferenced once a number is missing, so such a slot must have one.
void appendMissingNumbers(std::string& out, const packs::SlotSpec& spec, const SlotFigures& slot) {
    if (slot.missingNumbers.empty()) {
        return;
    }
    out.append(spec.labelFormat->textBeforeNumber());
    for (const MissingNumbers& numbers : slot.missingNumbers) {
        // Comparing addresses finds the first run without an index; it works because the loop
        // binds a reference to the element itself, not to a copy.
        if (&numbers != &slot.missingNumbers.front()) {
            out += kNumberRangeSeparator;
        }
        appendNumber(out, static_cast<std::uint64_t>(numbers.first));
        // A run of a single number has equal ends and is written once, without the dash.
        if (numbers.last != numbers.first) {
            out += kNumberRangeDash;
            appendNumber(out, static_cast<std::uint64_t>(numbers.last));
        }
    }
    out.append("\n");
}

std::string missingText(const CollectionFigures& figures) {
    std::string out;
    for (const PackFigures& pack : figures.packs) {
        if (!missesAny(pack)) {
            continue;
        }
        // Text already present means an earlier pack was written, so the blank line falls between
        // packs and not before the first or after the last.
        if (!out.empty()) {
            out += '\n';
        }
        packs::appendPackTitle(out, *pack.spec);
        out += '\n';
        for (std::size_t slot = 0; slot < pack.slots.size(); ++slot) {
            const SlotFigures& figures = pack.slots[slot];
            if (figures.numbered) {
                appendMissingNumbers(out, pack.spec->slots[slot], figures);
                continue;
            }
            for (const std::string_view name : figures.missingNames) {
                out.append(name).append("\n");
            }
        }
    }
    return out.empty() ? std::string(kNothingMissing) : out;
}

std::string missingCsv(const CollectionFigures& figures) {
    std::string out(text::kUtf8ByteOrderMark);
    out += text::asBytes(kMissingCsvHeader);
    // A null card leaves the entries field empty but keeps its comma, so the row still has four
    // fields.
    const auto appendRow = [&](const PackFigures& pack, std::size_t slot, const CardFigures* card,
                               std::string_view name) {
        appendNumber(out, static_cast<std::uint64_t>(pack.spec->menuNumber));
        out += ',';
        // Slots are indexed from 0 here and counted from 1 in the file.
        appendNumber(out, slot + 1);
        out += ',';
        for (std::size_t index = 0; card != nullptr && index < card->entries.size(); ++index) {
            if (index != 0) {
                out += ' ';
            }
            appendNumber(out, static_cast<std::uint64_t>(card->entries[index]));
        }
        out += ',';
        appendCsvField(out, text::utf8FromCp932(name));
        out += "\r\n";
    };
    for (const PackFigures& pack : figures.packs) {
        if (!pack.opened) {
            continue;
        }
        for (std::size_t slot = 0; slot < pack.slots.size(); ++slot) {
            const SlotFigures& figures = pack.slots[slot];
            if (figures.numbered) {
                // Going through the cards rather than the runs gives each row its name, and gives
                // a card with several entries one row that lists them all.
                for (const CardFigures& card : figures.cards) {
                    if (isMissing(figures, card)) {
                        appendRow(pack, slot, &card, card.name);
                    }
                }
                continue;
            }
            for (const std::string_view name : figures.missingNames) {
                // The missing name carries no entries, so they are taken from the slot's card of
                // the same name; a name found on no card still gets its row.
                const auto card = std::ranges::find(figures.cards, name, &CardFigures::name);
                appendRow(pack, slot, card == figures.cards.end() ? nullptr : &*card, name);
            }
        }
    }
    return out;
}

}  // namespace karunemo::tally
