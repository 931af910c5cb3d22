/*
 * Turns a slot's drawn entry into the text that emitResultLine shows and logs.
 */
#include "packs/result_line.h"

#include "text/number_text.h"

namespace karunemo::packs {

std::string resultLine(const SlotSpec& slot, int entry) {
    if (slot.kind == SlotKind::Numbered) {
        return std::string(text::NumberText(*slot.labelFormat, entry).view());
    }
    // Entry 1 reads names[0]; entry 0 would wrap to a huge index.
    std::string line(slot.names[static_cast<std::size_t>(entry - 1)]);
    line += '\n';
    return line;
}

}  // namespace karunemo::packs
