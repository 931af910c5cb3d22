#include "text/console.h"

#include "text/cp932_to_utf8.h"

namespace karunemo::text {

StandardConsole::StandardConsole(platform::StandardStream stream)
    : stream_(stream), showsUtf8_(platform::terminalWantsUtf8(stream)) {}

void StandardConsole::write(std::string_view text) {
    if (!showsUtf8_) {
        platform::writeStandard(stream_, text);
        return;
    }
    converted_.clear();
    appendUtf8FromCp932(text, converted_);
    platform::writeStandard(stream_, converted_);
}

void StandardConsole::flush() {
    platform::flushStandard(stream_);
}

}  // namespace karunemo::text
