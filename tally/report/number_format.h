// Whole numbers and expected counts as the report and the CSV write them: plain decimal, the same
// in every locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tally/stats/card_figures.h"

namespace karunemo::tally {

void appendNumber(std::string& out, std::uint64_t number);

// The number at the right of a column `width` wide; a wider number takes the room it needs.
void appendRightAligned(std::string& out, std::uint64_t number, std::size_t width);

// The expected copies with `decimals` digits after the point, rounded half up from their exact
// fraction.
void appendExpected(std::string& out, const ExpectedCopies& expected, int decimals);

// The same with as many decimals as two significant digits need, and at least one, so that a
// small expected count never reads 0.0: 0.25, 0.012, 1.5, 12512.2.
void appendExpectedToTwoDigits(std::string& out, const ExpectedCopies& expected);

// `value` in plain decimal with `decimals` digits after the point.
void appendDecimal(std::string& out, double value, int decimals);

}  // namespace karunemo::tally
