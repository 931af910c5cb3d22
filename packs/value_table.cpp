#include "packs/value_table.h"

#include "packs/generator_steps.h"

namespace karunemo::packs {

std::vector<std::uint8_t> valueTable(const SlotCheck& check) {
    std::vector<std::uint8_t> table(kValueCount);
    // The entries come round every size values.
    for (std::uint32_t value = 0; value < kValueCount; ++value) {
        table[value] =
            value < check.size ? (check.allowsValue(value) ? 1 : 0) : table[value - check.size];
    }
    return table;
}

}  // namespace karunemo::packs
