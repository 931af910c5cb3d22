// One slot's check as a table of the 32768 values, a byte each, for the searches that look values
// up more often than there are values.
#pragma once

#include <cstdint>
#include <vector>

#include "packs/slot_check.h"

namespace karunemo::packs {

// Which of the 32768 values draw an entry that the check allows, a byte each: one load in place of
// the multiply and shift, for searches that test a value more often than 32768 times.
std::vector<std::uint8_t> valueTable(const SlotCheck& check);

}  // namespace karunemo::packs
