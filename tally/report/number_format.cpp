/*
 * Formats numbers by appending digits to the caller's string with std::to_chars, which ignores the
 * locale. Expected counts stay in whole-number arithmetic from fraction to text, so no binary
 * rounding creeps in; their outOf must not be zero. The two-digit form just chooses the number of
 * decimals and leaves the writing to appendExpected.
 */
#include "tally/report/number_format.h"

#include <array>
#include <charconv>

namespace karunemo::tally {

void appendNumber(std::string& out, std::uint64_t number) {
    // The largest 64-bit number has 20 digits, so the conversion cannot run out of room.
    std::array<char, 24> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void appendRightAligned(std::string& out, std::uint64_t number, std::size_t width) {
    std::string digits;
    appendNumber(digits, number);
    out.append(width > digits.size() ? width - digits.size() : 0, ' ').append(digits);
}

void appendExpected(std::string& out, const ExpectedCopies& expected, int decimals) {
    const std::uint64_t scaled = expected.drawsTimesChances;
    const std::uint64_t outOf = expected.outOf;
    std::uint64_t whole = scaled / outOf;
    std::uint64_t unit = 1;
    for (int digit = 0; digit < decimals; ++digit) {
        unit *= 10;
    }
    // Adding half of outOf before dividing rounds half up. The result can reach unit and must then
    // carry: 196/100 at one decimal gives (960 + 50) / 100 = 10, which becomes 2.0.
    std::uint64_t fraction = ((scaled % outOf) * unit + outOf / 2) / outOf;
    if (fraction == unit) {
        ++whole;
        fraction = 0;
    }
    appendNumber(out, whole);
    if (decimals > 0) {
        out += '.';
        std::string digits;
        appendNumber(digits, fraction);
        // Leading zeros of the fraction are lost in the number and put back here: 12/1000 at three
        // decimals has fraction 12 and reads 0.012.
        out.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
        out += digits;
    }
}

void appendExpectedToTwoDigits(std::string& out, const ExpectedCopies& expected) {
    // The decimals that bring the value to 10 or more, counted in whole numbers.
    const std::uint64_t scaled = expected.drawsTimesChances;
    const std::uint64_t ten = 10 * expected.outOf;
    int decimals = 1;
    // For 12/1000, ten is 10000 and shifted runs 120, 1200, 12000, which gives three decimals.
    // Zero would stay below ten forever, hence the test of scaled.
    for (std::uint64_t shifted = scaled * 10; scaled != 0 && shifted < ten; shifted *= 10) {
        ++decimals;
    }
    appendExpected(out, expected, decimals);
}

void appendDecimal(std::string& out, double value, int decimals) {
    // Room for the largest double in fixed notation.
    std::array<char, 512> digits{};
    const std::to_chars_result result = std::to_chars(digits.data(), digits.data() + digits.size(),
                                                      value, std::chars_format::fixed, decimals);
    out.append(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
}

}  // namespace karunemo::tally
