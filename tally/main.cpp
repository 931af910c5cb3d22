// karunemo-tally: read karunemo's record and show what the player owns, pack by pack.
#include <cstdlib>

#include "platform/platform.h"
#include "results_log/record_failure_reasons.h"
#include "results_log/record_reading.h"
#include "tally/report/completion_chart.h"
#include "tally/report/own_file_starts.h"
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

// --svg FILE's file, with the reason for a failure in the program's own words.
std::string replacePicture(std::u8string_view name, std::string_view bytes,
                           std::u8string_view keptName) {
    const platform::FileOutcome outcome =
        platform::replaceFile(name, bytes, {keptName, tally::kOwnFileStarts});
    if (outcome.failure == platform::FileFailure::None) {
        return {};
    }
    return std::string(results_log::reasonOf(outcome, results_log::RecordOperation::WriteWhole));
}

// Why standard output could not take everything, in the program's own words; empty while it has.
std::string outputFailure() {
    const platform::FileOutcome outcome = platform::outputFailure();
    if (outcome.failure == platform::FileFailure::None) {
        return {};
    }
    return std::string(results_log::reasonOf(outcome, results_log::RecordOperation::Append));
}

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
    const int chartWidth = tally::chartWidth(platform::terminalColumns(StandardStream::Output),
                                             std::getenv("COLUMNS"));
    const tally::TallyStreams streams{
        output, exactOutput, errors, outputFailure, chartWidth, replacePicture, platform::sameFile};
    const int exitStatus =
        tally::runTally(platform::commandLineArguments(argc, argv), results_log::readRecordInPieces,
                        streams, KARUNEMO_VERSION);
    waitForEnterIfTheConsoleClosesWithTheProgram(output);
    return exitStatus;
}
