#include "packs/pack_opener.h"

#include <cstdint>

#include "packs/result_line.h"

namespace karunemo::packs {

void emitResultLine(std::string_view text, text::Console& console, results_log::ResultsLog& log) {
    console.write(text);
    // Through to the output before it is recorded: should the output fail there, the program ends
    // with the line not in the record.
    console.flush();
    log.appendText(text);
}

void PackOpener::openPack(const PackSpec& pack) {
    console_.write(pack.announceLine);
    console_.write(kOpeningText);
    console_.flush();
    clock_.waitOneSecond();
    // Reading the clock after the wait keeps two packs in a row at least a second apart in seed.
    generator_.reseed(static_cast<std::uint32_t>(clock_.secondsSinceEpoch()));

    for (const SlotSpec& slot : pack.slots) {
        emitResultLine(resultLine(slot, generator_.drawIndex(slot.size())), console_, log_);
    }
}

}  // namespace karunemo::packs
