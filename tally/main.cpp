// karunemo-tally: read karunemo's record and show what the player owns, pack by pack.
#include <string>

#include "platform/platform.h"
#include "results_log/results_log.h"
#include "tally/record_tally.h"
#include "tally/record_vocabulary.h"
#include "tally/tally_csv.h"
#include "tally/tally_options.h"
#include "tally/tally_report.h"
#include "tally/tally_texts.h"
#include "text/console.h"
#include "text/utf8_to_cp932.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kCannotRead = 1;
constexpr int kUsageError = 2;

using namespace karunemo;

int runTally(int argc, char** argv, text::StandardConsole& console) {
    text::StandardConsole errors(platform::StandardStream::Error);

    const tally::ParsedOptions parsed =
        tally::parseTallyOptions(platform::commandLineArguments(argc, argv));
    const tally::TallyOptions& options = parsed.options;
    if (!parsed.usageError.empty()) {
        errors.write(std::string(tally::kProgramName) + ": " + parsed.usageError + "\n");
        errors.write(tally::kUsage);
        errors.flush();
        return kUsageError;
    }
    if (options.showHelp) {
        console.write(tally::kHelp);
        console.flush();
        return kSuccess;
    }
    if (options.showVersion) {
        console.write(std::string(tally::kProgramName) + " " + KARUNEMO_VERSION + "\n");
        console.flush();
        return kSuccess;
    }

    const std::u8string recordName = options.recordName.empty()
                                         ? std::u8string(results_log::kResultsFileNameOnDisk)
                                         : options.recordName;
    std::string shownName;
    text::appendCp932FromUtf8(recordName, shownName);

    tally::RecordTally tally(tally::RecordVocabulary::ofCatalogue());
    const std::string failure = tally::tallyRecordFile(recordName, tally);
    if (!failure.empty()) {
        errors.write(std::string(tally::kProgramName) + ": " + shownName +
                     std::string(tally::kCannotRead) + failure + "\n");
        errors.flush();
        return kCannotRead;
    }

    if (options.asCsv) {
        // Already UTF-8 with CR LF, whatever the console shows: it is meant for a file.
        platform::writeStandardExactly(platform::StandardStream::Output, tally::csvText(tally));
        platform::flushStandard(platform::StandardStream::Output);
    } else {
        console.write(tally::reportText(tally, shownName, options.withCounts));
        console.flush();
    }
    return kSuccess;
}

// Started from Explorer, the report would vanish with its window the moment it was written.
void waitForEnterIfTheConsoleClosesWithTheProgram(text::StandardConsole& console) {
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
    text::StandardConsole console(platform::StandardStream::Output);
    const int exitStatus = runTally(argc, argv, console);
    waitForEnterIfTheConsoleClosesWithTheProgram(console);
    return exitStatus;
}
