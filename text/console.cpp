#include "text/console.h"

#include "text/cp932_to_utf16.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::text {

StandardConsole::StandardConsole(platform::StandardStream stream)
    : stream_(stream), form_(platform::streamForm(stream)) {}

void StandardConsole::write(std::string_view text) {
    switch (form_) {
        case platform::StreamForm::Cp932Bytes:
            platform::writeStandard(stream_, text);
            return;
        case platform::StreamForm::Utf8Bytes:
            utf8_.clear();
            appendUtf8FromCp932(text, utf8_);
            platform::writeStandard(stream_, utf8_);
            return;
        case platform::StreamForm::Utf16Console:
            utf16_.clear();
            appendUtf16FromCp932(text, utf16_);
            platform::writeConsole(stream_, utf16_);
            return;
    }
}

void StandardConsole::flush() {
    platform::flushStandard(stream_);
}

}  // namespace karunemo::text
