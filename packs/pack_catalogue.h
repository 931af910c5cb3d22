// The pack catalogue: every pack the menu can open, looked up by its menu number.
#pragma once

#include <array>

#include "packs/card_packs.h"
#include "packs/pack_spec.h"
#include "packs/test_pack.h"

namespace karunemo::packs {

class PackCatalogue {
  public:
    // In menu order; each pack's menu number is its place here plus one.
    static constexpr std::array<const PackSpec*, 4> kPacks = {&kTestPack, &kPack2, &kPack3,
                                                              &kPack4};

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
