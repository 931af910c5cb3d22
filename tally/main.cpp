// karunemo-tally: read karunemo's record and show what the player owns, pack by pack.
#include "platform/platform.h"
#include "results_log/record_reading.h"
#include "tally/report/tally_texts.h"
#include "tally/tally_program.h"
#include "text/console.h"

namespace {

using namespace karunemo;

// Standard output taking bytes exactly as they are, for the CSV's own CR LF line ends.
class ExactOutput final : public text::Console {
  public:
    void write(std::string_view bytes) override {
        platform::writeStandardExactly(platform::StandardStream::Output, bytes);
    }
    void flush() override { platform::flushStandard(platform::StandardStream::Output); }
};

// Started from Explorer, the report would vanish with its window the moment it was written.
void waitForEnterIfTheConsoleClosesWithTheProgram(text::Console& console) {
    if (!platform::consoleClosesWithTheProgram()) {
        return;
    }
    console.write(tally::kPressEnterToClose);
    console.flush();
    char typed = 0;
    do {
        if (platform::readStandardInput(&typed, 1) == 0) {
            return;
        }
    } while (typed != '\n');
}

}  // namespace

int main(int argc, char** argv) {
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
    const int exitStatus =
        tally::runTally(platform::commandLineArguments(argc, argv), results_log::readRecordInPieces,
                        streams, KARUNEMO_VERSION);
    waitForEnterIfTheConsoleClosesWithTheProgram(output);
    return exitStatus;
}
