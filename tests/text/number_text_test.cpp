// Number formats filled in as "%d" writes a number, up to the longest format that still fits.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace karunemo::text {
namespace {

TEST(NumberText, FillsThePlaceholderAsPercentDWritesTheNumber) {
    constexpr NumberFormat kFormat = "before %d after";
    static_assert(kFormat.textBeforeNumber() == "before ");
    static_assert(kFormat.textAfterNumber() == " after");
    EXPECT_EQ(NumberText(kFormat, 0).view(), "before 0 after");
    EXPECT_EQ(NumberText(kFormat, -42).view(), "before -42 after");
    EXPECT_EQ(NumberText("%d", std::numeric_limits<std::uint64_t>::max()).view(),
              "18446744073709551615");
    std::string out = "[";
    appendFilled(out, "%d]", 7);
    EXPECT_EQ(out, "[7]");
}

// 110 bytes, the longest format NumberFormat takes: with the longest number it fills the buffer.
TEST(NumberText, TheLongestFormatTakesTheLongestNumber) {
    constexpr NumberFormat kLongest =
        "%d----------------------------------------------------------------------------------"
        "--------------------------";
    static_assert(kLongest.view().size() == 110);
    const NumberText filled(kLongest, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(filled.view().size(), NumberText::kCapacity);
    EXPECT_TRUE(filled.view().starts_with("-9223372036854775808-"));
}

}  // namespace
}  // namespace karunemo::text
