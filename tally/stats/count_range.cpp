#include "tally/stats/count_range.h"

#include <cmath>
#include <vector>

namespace karunemo::tally {
namespace {

// Outside this many standard deviations of the mean the binomial holds less than 1e-20: the walk
// from the mode stops there, so a million draws cost a few thousand terms.
constexpr double kReach = 10;

}  // namespace

CountRange countRange(std::uint64_t draws, double chance) {
    if (draws == 0) {
        return {};
    }
    if (chance >= 1) {
        return {draws, draws};
    }
    const double trials = static_cast<double>(draws);
    const double mode = std::floor((trials + 1) * chance);
    const double spread = kReach * std::sqrt(trials * chance * (1 - chance)) + kReach;
    const auto first = static_cast<std::uint64_t>(std::max(0.0, mode - spread));
    const auto last = static_cast<std::uint64_t>(std::min(trials, mode + spread));
    // Each term from the one before: P(k + 1) = P(k) (n - k) p / ((k + 1) (1 - p)), started at
    // the first term through the log-gamma form, then scaled so that the terms sum to one.
    std::vector<double> terms;
    terms.reserve(static_cast<std::size_t>(last - first + 1));
    const double firstCount = static_cast<double>(first);
    const double logFirst = std::lgamma(trials + 1) - std::lgamma(firstCount + 1) -
                            std::lgamma(trials - firstCount + 1) + firstCount * std::log(chance) +
                            (trials - firstCount) * std::log1p(-chance);
    // In logarithms, so that a first term far below the smallest double does not vanish.
    double logTerm = logFirst;
    double total = 0;
    for (std::uint64_t copies = first; copies <= last; ++copies) {
        const double term = std::exp(logTerm);
        terms.push_back(term);
        total += term;
        const double count = static_cast<double>(copies);
        logTerm += std::log((trials - count) * chance) - std::log((count + 1) * (1 - chance));
    }
    const double tail = (1 - kCountRangeShare) / 2;
    CountRange range{first, last};
    double atMost = 0;
    bool lowFound = false;
    for (std::size_t index = 0; index < terms.size(); ++index) {
        atMost += terms[index] / total;
        if (!lowFound && atMost > tail) {
            range.low = first + index;
            lowFound = true;
        }
        if (atMost >= 1 - tail) {
            range.high = first + index;
            break;
        }
    }
    return range;
}

}  // namespace karunemo::tally
