// The pack catalogue: every pack the menu can open, looked up by its menu number.
#pragma once

#include <array>

#include "packs/card_packs.h"
#include "packs/pack_spec.h"
#include "packs/test_pack.h"

namespace karunemo::packs {

// Adding a pack:
//   1. In card_packs.h, its five slot lists in entry order, then its PackSpec: the next menu
//      number, its menu label, its announce line and the five slots; below them the checks of
//      its form and slot sizes, as the other packs have.
//   2. Here, its place at the end of kPacks.
//   3. In menu/menu_texts.h, the count of kinds the menu shows under its title (the build stops
//      until it is there); and, if it takes the menu number of the entry still in preparation,
//      that entry out of the menu's own entries.
//   4. In tests/fixtures/pack_result_lines.utf8.txt, its result lines as the player reads them
//      (then make_pack_result_lines.sh), and in tests/support/menu_screen.h its menu entry and
//      announce line: the tests hold the tables against these written-out copies.
// karunemo-tally reads it from here with no change: its cards, its title and its odds.
class PackCatalogue {
  public:
    // In menu order; each pack's menu number is its place here plus one.
    static constexpr std::array kPacks = {&kTestPack, &kPack2, &kPack3, &kPack4};

    // The pack that menu choice `menuNumber` opens, or nullptr when no pack has that number.
    static constexpr const PackSpec* find(int menuNumber) {
        for (const PackSpec* pack : kPacks) {
            if (pack->menuNumber == menuNumber) {
                return pack;
            }
        }
        return nullptr;
    }
};

static_assert(PackCatalogue::find(1) == &kTestPack && PackCatalogue::find(4) == &kPack4);
static_assert(PackCatalogue::find(0) == nullptr && PackCatalogue::find(5) == nullptr);

}  // namespace karunemo::packs
