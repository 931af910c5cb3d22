#include "tally/stats/chi_square.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace karunemo::tally {

// With x = value / 2: for 2m degrees, e^-x times the sum of x^j / j! for j below m; for 2m + 1,
// erfc(sqrt x) plus e^-x times the sum of x^(j - 1/2) / Gamma(j + 1/2) for j from 1 to m. Each
// term is the one before times x over a whole or half number, so nothing overflows; and where e^-x
// is too small to hold, the tail is far below anything a count of draws could show.
double chiSquareSurvival(double value, int degrees) {
    if (value <= 0) {
        return 1.0;
    }
    const double x = value / 2;
    double sum = 0;
    double term = 0;
    if (degrees % 2 == 0) {
        term = std::exp(-x);
        for (int j = 0; j < degrees / 2; ++j) {
            if (j > 0) {
                term *= x / j;
            }
            sum += term;
        }
    } else {
        sum = std::erfc(std::sqrt(x));
        term = std::exp(-x) * std::sqrt(x) * 2 / std::sqrt(std::numbers::pi);
        for (int j = 1; j <= degrees / 2; ++j) {
            if (j > 1) {
                term *= x / (j - 0.5);
            }
            sum += term;
        }
    }
    return std::clamp(sum, 0.0, 1.0);
}

}  // namespace karunemo::tally
