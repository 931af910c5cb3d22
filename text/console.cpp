/*
 * Passes code page 932 text to a standard stream in a form fixed at construction, converting it
 * first when that form is UTF-8 or UTF-16, in buffers that the object keeps between writes.
 */
#include "text/console.h"

#include "text/cp932_to_utf16.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::text {

StandardConsole::StandardConsole(platform::StandardStream stream)
    : StandardConsole(stream, platform::streamForm(stream)) {}

StandardConsole::StandardConsole(platform::StandardStream stream, platform::StreamForm form)
    : stream_(stream), form_(form) {}

void StandardConsole::write(std::string_view text) {
    switch (form_) {
        case platform::StreamForm::Cp932Bytes:
            platform::writeStandard(stream_, text);
            return;
        case platform::StreamForm::Utf8Bytes:
            // The conversion appends, so without clearing, each write would show the earlier texts
            // again.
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
