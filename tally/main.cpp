// karunemo-tally: read karunemo's record and show what the player owns, pack by pack.
#include "platform/platform.h"
#include "tally/tally_program.h"
#include "text/console.h"

namespace {

// Standard output taking bytes exactly as they are, for the CSV's own CR LF line ends.
class ExactOutput final : public karunemo::text::Console {
  public:
    void write(std::string_view bytes) override {
        karunemo::platform::writeStandardExactly(karunemo::platform::StandardStream::Output, bytes);
    }
    void flush() override {
        karunemo::platform::flushStandard(karunemo::platform::StandardStream::Output);
    }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace karunemo;
    using platform::StandardStream;
    // A report is read through pagers and searched: it follows the user's character set whether
    // or not the output is a terminal.
    platform::reportOutputFailures();
    text::StandardConsole output(StandardStream::Output,
                                 platform::streamFormOfLocale(StandardStream::Output));
    text::StandardConsole errors(StandardStream::Error,
                                 platform::streamFormOfLocale(StandardStream::Error));
    ExactOutput exactOutput;
    const tally::TallyStreams streams{output, exactOutput, errors, platform::outputFailure};
    return tally::runTally(platform::commandLineArguments(argc, argv), platform::readFileInPieces,
                           streams);
}
