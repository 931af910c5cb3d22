/*
 * Finds seconds for many packs at once by turning the search round: each second is drawn once, and
 * the result is looked up among the packs. latestSecondsOfEach first builds one PackLookup for
 * each kind of pack and files every pack under the combinations it can show. It then steps back
 * through the window and gives each second to the packs filed under what it draws. The packs must
 * be ones that canShareAPass accepts, as the lookup needs an entry for every slot.
 */
#include "tally/stats/one_pack_runs.h"

#include <algorithm>
#include <array>
#include <map>

#include "packs/draw_generator.h"
#include "packs/generator_steps.h"

namespace karunemo::tally {
namespace {

using packs::DrawGenerator;

constexpr std::size_t kValues = DrawGenerator::kValueMask + 1;

// From a second to the state each slot takes its value from.
constexpr std::array<packs::Steps, packs::kSlotsPerPack> kToSlot = [] {
    std::array<packs::Steps, packs::kSlotsPerPack> steps{};
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        steps[slot] = packs::Steps::forward(packs::stepsBeforeValue(slot));
    }
    return steps;
}();

// One kind of pack as a lookup: each slot's entry (from 0) for each of the 32768 values, and each
// combination of entries as one number, with the packs that show it.
struct PackLookup {
    // An entry is kept in one byte, so a slot can have at most 256 of them.
    std::array<std::vector<std::uint8_t>, packs::kSlotsPerPack> entryOfValue;
    std::array<std::uint32_t, packs::kSlotsPerPack> place{};
    // By combination: the first of its packs in `shown`, or none.
    std::vector<std::int32_t> first;

    explicit PackLookup(const packs::PackSpec& pack) {
        std::uint32_t combinations = 1;
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            const auto size = static_cast<std::uint32_t>(pack.slots[slot].size());
            entryOfValue[slot].resize(kValues);
            for (std::uint32_t value = 0; value < kValues; ++value) {
                entryOfValue[slot][value] = static_cast<std::uint8_t>(value % size);
            }
            // A slot's place is the product of the sizes before it, so different entries give
            // different numbers as long as the product of all sizes fits 32 bits. With sizes 3, 4
            // and 5 the first places are 1, 3 and 12, and entries 2, 1 and 0 there add up to 5.
            place[slot] = combinations;
            combinations *= size;
        }
        first.assign(combinations, -1);
    }

    std::uint32_t combinationOf(
        const std::array<std::uint32_t, packs::kSlotsPerPack>& values) const {
        std::uint32_t combination = 0;
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            combination += entryOfValue[slot][values[slot]] * place[slot];
        }
        return combination;
    }
};

// One combination a pack shows, in the list of those that show the same.
struct Shown {
    std::size_t pack;
    std::int32_t next;
};

}  // namespace

bool canShareAPass(const PackToDate& pack) {
    if (pack.lines.knownLines != static_cast<int>(packs::kSlotsPerPack)) {
        return false;
    }
    // A slot with no possible entry would leave the pack without a combination to be filed under,
    // and a slot of size 0 would make PackLookup divide by zero.
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        const packs::SlotSpec& spec = pack.pack->slots[slot];
        if (spec.kind != packs::SlotKind::Named) {
            return false;
        }
        bool any = false;
        for (int entry = 1; entry <= spec.size(); ++entry) {
            any = any || pack.lines.entries[slot].contains(entry);
        }
        if (!any) {
            return false;
        }
    }
    return true;
}

std::vector<LatestSeconds> latestSecondsOfEach(const std::vector<PackToDate>& packs,
                                               SecondSpan window, std::size_t wanted,
                                               Second mostSeconds) {
    std::vector<LatestSeconds> latest(packs.size());
    std::map<const packs::PackSpec*, PackLookup> lookups;
    std::vector<Shown> shown;
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        const packs::PackSpec* spec = packs[pack].pack;
        PackLookup& lookup = lookups.try_emplace(spec, *spec).first->second;
        // Every combination of the entries its lines can be: two where a name stands twice.
        std::vector<std::uint32_t> combinations{0};
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            std::vector<std::uint32_t> longer;
            for (int entry = 1; entry <= spec->slots[slot].size(); ++entry) {
                if (packs[pack].lines.entries[slot].contains(entry)) {
                    for (const std::uint32_t combination : combinations) {
                        longer.push_back(combination + static_cast<std::uint32_t>(entry - 1) *
                                                           lookup.place[slot]);
                    }
                }
            }
            combinations = std::move(longer);
        }
        for (const std::uint32_t combination : combinations) {
            // The pack goes in front of those already filed under the combination. The links are
            // indexes, so they still hold when shown grows and moves its elements.
            shown.push_back({pack, lookup.first[combination]});
            lookup.first[combination] = static_cast<std::int32_t>(shown.size() - 1);
        }
    }

    std::size_t stillShort = packs.size();
    Second second = window.last;
    for (Second looked = 0; second >= window.first && looked < mostSeconds && stillShort > 0;
         --second, ++looked) {
        std::array<std::uint32_t, packs::kSlotsPerPack> values{};
        for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
            values[slot] = packs::valueOf(kToSlot[slot].apply(static_cast<std::uint32_t>(second)));
        }
        for (const auto& [spec, lookup] : lookups) {
            for (std::int32_t at = lookup.first[lookup.combinationOf(values)]; at >= 0;
                 at = shown[static_cast<std::size_t>(at)].next) {
                std::vector<std::uint32_t>& seconds =
                    latest[shown[static_cast<std::size_t>(at)].pack].seconds;
                // A full pack stays in its list but takes no more, and it lowers stillShort once,
                // on reaching wanted.
                if (seconds.size() < wanted) {
                    seconds.push_back(static_cast<std::uint32_t>(second));
                    stillShort -= seconds.size() == wanted ? 1 : 0;
                }
            }
        }
    }
    // second ends below the window's start only when every second was looked at. For a window from
    // 100 to 104, a limit of 5 seconds can end at 99, while a limit of 3 ends at 101 at the
    // lowest.
    const bool wholeWindow = second < window.first;
    for (LatestSeconds& pack : latest) {
        std::ranges::reverse(pack.seconds);
        // A pack that reached wanted may have earlier seconds that were passed over, so it is not
        // marked even after a whole window.
        pack.all = wholeWindow && pack.seconds.size() < wanted;
    }
    return latest;
}

}  // namespace karunemo::tally
