// The menu's list of choices: each pack of the catalogue with its title and count of kinds, then
// the entries that are the menu's own.
#pragma once

#include <algorithm>
#include <string>

#include "menu/menu_texts.h"
#include "packs/pack_catalogue.h"
#include "packs/pack_title.h"

namespace karunemo::menu {

// Every pack of the catalogue has its count of kinds, in menu order.
static_assert(kPackKindsLines.size() == packs::PackCatalogue::kPacks.size() &&
              std::ranges::equal(kPackKindsLines, packs::PackCatalogue::kPacks, {},
                                 &PackKindsLine::menuNumber, &packs::PackSpec::menuNumber));

inline std::string menuEntries() {
    std::string entries;
    for (std::size_t place = 0; place < packs::PackCatalogue::kPacks.size(); ++place) {
        packs::appendPackTitle(entries, *packs::PackCatalogue::kPacks[place]);
        entries.append("\n").append(kPackKindsLines[place].text);
    }
    for (std::string_view entry : kEntriesAfterPacks) {
        entries += entry;
    }
    return entries;
}

}  // namespace karunemo::menu
