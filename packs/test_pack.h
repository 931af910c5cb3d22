// The test pack, menu choice 1: five slots that show numbers instead of card names.
#pragma once

#include "packs/pack_spec.h"
#include "text/cp932_literal.h"

namespace karunemo::packs {

// clang-format off
inline constexpr PackSpec kTestPack{
    1,
    text::cp932<u8"テスト用パック　test1（使用できません）">,
    text::cp932<u8"パックtest1\n">,
    {
        numberedSlot(20, text::cp932<u8"スロット１ = %d\n">),
        numberedSlot(20, text::cp932<u8"スロット２ = %d\n">),
        numberedSlot(20, text::cp932<u8"スロット３ = %d\n">),
        numberedSlot(20, text::cp932<u8"スロット４ = %d\n">),
        numberedSlot(80, text::cp932<u8"スロット５ = %d\n">),
    },
};
// clang-format on

static_assert(isWellFormed(kTestPack));

}  // namespace karunemo::packs
