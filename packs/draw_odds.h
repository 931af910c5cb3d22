// How often a draw gives each entry: of the generator's 32768 equally likely values, how many make
// drawIndex(count) return a given entry.
#pragma once

#include "packs/draw_generator.h"

namespace karunemo::packs {

// The number of values nextValue can return, 0 to 32767: bits 16 to 30 of the state.
inline constexpr int kDrawValueCount = 0x8000;
static_assert(kDrawValueCount == DrawGenerator::kValueMask + 1);

// The values v with v % count + 1 == entry: every entry gets kDrawValueCount / count of them, and
// the lowest kDrawValueCount % count entries one more, since a draw is a plain remainder.
constexpr int drawChances(int entry, int count) {
    return kDrawValueCount / count + (entry <= kDrawValueCount % count ? 1 : 0);
}

static_assert(drawChances(1, 80) == 410 && drawChances(48, 80) == 410 &&
              drawChances(49, 80) == 409 && drawChances(80, 80) == 409);
static_assert(drawChances(1, 8) == 4096 && drawChances(8, 8) == 4096);

}  // namespace karunemo::packs
