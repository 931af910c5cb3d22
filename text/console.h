// Where the program's texts are shown: an interface, so that tests can record what was shown, and
// the standard output and standard error streams behind it.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace karunemo::text {

class Console {
  public:
    virtual ~Console() = default;

    // Shows `text`, code page 932 bytes, exactly as it is: no line end is added.
    virtual void write(std::string_view text) = 0;

    // Makes everything written so far visible; called before the program waits or reads.
    virtual void flush() = 0;
};

// Standard output or standard error, each text in the form the stream asks for: the UTF-8 form on
// a terminal that does not use code page 932, the UTF-16 form on a Windows console, and the bytes
// as they are anywhere else (a pipe, a file, a Shift_JIS terminal).
class StandardConsole final : public Console {
  public:
    explicit StandardConsole(platform::StandardStream stream);
    // The same, each text in `form` whatever the stream is.
    StandardConsole(platform::StandardStream stream, platform::StreamForm form);

    void write(std::string_view text) override;
    void flush() override;

  private:
    platform::StandardStream stream_;
    platform::StreamForm form_;
    std::string utf8_;
    std::u16string utf16_;
};

}  // namespace karunemo::text
