// A slot's check takes the entry from a value with a multiply and a shift: it must agree with the
// division for every value and every slot size it takes.
#include "packs/slot_check.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "packs/draw_generator.h"

namespace karunemo::packs {
namespace {

constexpr std::uint32_t kValueCount = DrawGenerator::kValueMask + 1;

TEST(SlotCheck, LetsThroughTheValuesWhoseRemainderItAllowsForEverySizeAndValue) {
    // Seven checks per size, one for each bit of the remainder, together name the remainder that
    // each value draws.
    for (std::uint32_t size = 1; size <= SlotCheck::kLargestSize; ++size) {
        for (std::uint32_t bit = 0; bit < 7; ++bit) {
            SlotCheck check(0, size, 1, 0);
            std::uint32_t allowedValues = 0;
            for (std::uint32_t entry = 0; entry < size; ++entry) {
                if ((entry >> bit & 1) != 0) {
                    check.allow(entry);
                }
            }
            for (std::uint32_t value = 0; value < kValueCount; ++value) {
                const bool expected = (value % size >> bit & 1) != 0;
                allowedValues += expected ? 1 : 0;
                if (check.allowsValue(value) != expected) {
                    ADD_FAILURE() << "size " << size << ", value " << value << ", bit " << bit;
                    return;
                }
            }
            EXPECT_EQ(check.allowedValues, allowedValues) << "size " << size << ", bit " << bit;
        }
    }
}

}  // namespace
}  // namespace karunemo::packs
