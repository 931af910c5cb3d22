// The result line of a slot's entry: what the console shows and the record keeps for one draw.
#pragma once

#include <string>

#include "packs/pack_spec.h"

namespace karunemo::packs {

// Entry `entry` (from 1 to slot.size()) of `slot` as its line, line end included: the card's name,
// or the test pack's label with the number filled in.
std::string resultLine(const SlotSpec& slot, int entry);

}  // namespace karunemo::packs
