#include "packs/draw_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace karunemo::packs {
namespace {

constexpr std::array<int, 5> firstValuesAfter(std::uint32_t seed) {
    DrawGenerator generator;
    generator.reseed(seed);
    std::array<int, 5> values{};
    for (int& value : values) {
        value = generator.nextValue();
    }
    return values;
}

static_assert(firstValuesAfter(0) == std::array{346, 130, 10982, 1090, 11656});
static_assert(firstValuesAfter(1) == std::array{130, 10982, 1090, 11656, 7117});

TEST(DrawGenerator, WrapsModulo2To32) {
    // A seed whose first step overflows 32 bits many times over: the discarded step leaves
    // FEA5B1CC, the next one 8231F73D, whose bit 31 is not part of the value: 0231 is 561.
    DrawGenerator generator;
    generator.reseed(0xFFFFFFFFu);
    EXPECT_EQ(generator.nextValue(), 561);
}

TEST(DrawGenerator, DrawIndexStaysWithinOneToNAndReachesEveryEntry) {
    for (const int count : {1, 4, 20, 80}) {
        SCOPED_TRACE(count);
        DrawGenerator generator;
        generator.reseed(12345);
        std::set<int> seen;
        for (int draw = 0; draw < 20000; ++draw) {
            const int entry = generator.drawIndex(count);
            ASSERT_GE(entry, 1);
            ASSERT_LE(entry, count);
            seen.insert(entry);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(count));
    }
}

}  // namespace
}  // namespace karunemo::packs
