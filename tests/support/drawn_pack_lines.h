// The lines of the pack opened at a given second, drawn by karunemo's generator and read back as
// the seed search takes them: each line as every entry of its slot that shows the same line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "packs/draw_generator.h"
#include "packs/pack_spec.h"
#include "packs/result_line.h"
#include "packs/seed_search.h"

namespace karunemo::testing {

// The first `knownLines` of them.
inline packs::PackLines linesDrawnAt(const packs::PackSpec& pack, std::uint32_t second,
                                     int knownLines = static_cast<int>(packs::kSlotsPerPack)) {
    packs::DrawGenerator generator;
    generator.reseed(second);
    packs::PackLines lines;
    lines.knownLines = knownLines;
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        const packs::SlotSpec& spec = pack.slots[slot];
        const std::string drawn = packs::resultLine(spec, generator.drawIndex(spec.size()));
        for (int entry = 1; entry <= spec.size(); ++entry) {
            if (packs::resultLine(spec, entry) == drawn) {
                lines.entries[slot].add(entry);
            }
        }
    }
    return lines;
}

}  // namespace karunemo::testing
