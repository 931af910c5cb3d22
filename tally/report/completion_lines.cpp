#include "tally/report/completion_lines.h"

#include <cmath>

#include "tally/report/number_format.h"
#include "tally/report/tally_texts.h"
#include "text/number_text.h"

namespace karunemo::tally {

void appendCompletionOdds(std::string& out, const CompletionOdds& odds) {
    out += kNewKindChance;
    // Rounded down like the share owned, so that 100.0 means a new kind for certain; the small
    // addition keeps a product such as 0.7 * 1000 from falling just below its whole number.
    appendDecimal(out, std::floor(odds.newKindInNextPack * 1000 + 1e-6) / 10, 1);
    out += kPercentSign;
    out += kExpectedPacks;
    appendDecimal(out, odds.expectedPacks, 1);
    out += kPacksUnit;
    text::appendFilled(out, kEvenOdds, odds.packsForEvenOdds);
    text::appendFilled(out, kNineInTen, odds.packsForNineInTen);
}

}  // namespace karunemo::tally
