// Every result line the packs of the catalogue can give, for checks that tell the result lines
// apart from the rest of what a run shows.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "packs/pack_catalogue.h"
#include "packs/result_line.h"

namespace karunemo::testing {

// Whether `text` is a result line of some pack, line end included.
inline bool isResultLineOfAnyPack(std::string_view text) {
    static const std::set<std::string, std::less<>> kResultLines = [] {
        std::set<std::string, std::less<>> lines;
        for (const packs::PackSpec* pack : packs::PackCatalogue::kPacks) {
            for (const packs::SlotSpec& slot : pack->slots) {
                for (int entry = 1; entry <= slot.size(); ++entry) {
                    lines.insert(packs::resultLine(slot, entry));
                }
            }
        }
        return lines;
    }();
    return kResultLines.contains(text);
}

}  // namespace karunemo::testing
