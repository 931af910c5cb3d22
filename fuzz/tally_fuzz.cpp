// Fuzzes karunemo-tally whole: the first bytes choose the options (--runs, --pool, --csv,
// --counts, --chart, --svg -, --audit, --run with a number from the start or from the end) and how
// the record is cut into pieces, the rest is the record. Every input must end; no control byte of
// the record may reach the output, in code page 932 or in the UTF-8 it is shown in; and the CSV's
// copies must add up to the result lines. record_reading_fuzz takes the reading alone, many times
// faster, and dating_fuzz the dating.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/shown_text_check.h"
#include "support/fakes.h"
#include "support/pieces.h"
#include "support/zone_fakes.h"
#include "tally/record/record_vocabulary.h"
#include "tally/stats/record_tally.h"
#include "tally/tally_program.h"

namespace karunemo::fuzz {
namespace {

// `record` handed over in pieces of 1 to 64 bytes in a pattern that `pieceSeed` chooses, or of 64
// bytes each when it is 0.
auto recordInPieces(std::string_view record, unsigned pieceSeed) {
    return testing::piecesOf(record, testing::PieceSizes(64, pieceSeed));
}

// The result lines of the whole record.
std::uint64_t resultLinesOf(std::string_view record, unsigned pieceSeed) {
    tally::RecordTally tally(tally::RecordVocabulary::ofCatalogue());
    KARUNEMO_FUZZ_CHECK(tally::tallyRecord(recordInPieces(record, pieceSeed), tally).empty());
    return tally.resultLines();
}

// The copies column of the CSV, summed.
std::uint64_t csvCopies(std::string_view csv) {
    std::uint64_t copies = 0;
    bool header = true;
    for (std::size_t end; (end = csv.find("\r\n")) != std::string_view::npos;
         csv.remove_prefix(end + 2)) {
        std::string_view row = csv.substr(0, end);
        if (header) {
            header = false;
            continue;
        }
        // パック,スロット,番号,名前,枚数,期待値: a name with a comma is quoted, so count from the
        // end.
        row = row.substr(0, row.rfind(','));
        copies += std::stoull(std::string(row.substr(row.rfind(',') + 1)));
    }
    return copies;
}

}  // namespace
}  // namespace karunemo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace karunemo;
    if (size < 3) {
        return 0;
    }
    const unsigned options = data[0];
    const unsigned run = data[1];
    const unsigned pieceSeed = data[2];
    const std::string_view record(reinterpret_cast<const char*>(data + 3), size - 3);

    std::vector<std::u8string> arguments;
    if ((options & 1) != 0) {
        arguments.emplace_back(u8"--runs");
    }
    if ((options & 2) != 0) {
        arguments.emplace_back(u8"--pool");
    }
    if ((options & 4) != 0) {
        arguments.emplace_back(u8"--csv");
    }
    if ((options & 8) != 0) {
        arguments.emplace_back(u8"--counts");
    }
    if ((options & 16) != 0) {
        arguments.emplace_back(u8"--chart");
    }
    if ((options & 32) != 0) {
        arguments.emplace_back(u8"--svg");
        arguments.emplace_back(u8"-");
    }
    if ((options & 64) != 0) {
        arguments.emplace_back(u8"--audit");
    }
    // The runs and the audit choose the runs of an hour of the two the clock leaves the dating.
    if ((options & 65) != 0) {
        for (const char8_t* argument :
             {u8"--since", u8"2000-01-01T00:30Z", u8"--until", u8"2000-01-01T01:30Z"}) {
            arguments.emplace_back(argument);
        }
    }
    if (run != 0) {
        std::string choice = (run & 0x80) != 0 ? "-" : "";
        choice += std::to_string(run & 0x7F);
        arguments.emplace_back(u8"--run");
        arguments.emplace_back(choice.begin(), choice.end());
    }
    arguments.emplace_back(u8"fuzz.txt");

    testing::RecordingConsole output;
    testing::RecordingConsole exactOutput;
    testing::RecordingConsole errors;
    // No file is written: the SVG goes to standard output.
    const tally::TallyStreams streams{output,
                                      exactOutput,
                                      errors,
                                      [] { return std::string(); },
                                      80,
                                      [](std::u8string_view, std::string_view, std::u8string_view) {
                                          return std::string("not in the fuzzer");
                                      },
                                      [](std::u8string_view, std::u8string_view) { return false; }};
    // Two hours after 2000-01-01, where the dating's range starts, and no file time: every
    // search goes second by second and an input takes milliseconds.
    const tally::TallyClock clock{[] { return std::int64_t{946'684'800 + 7'200}; },
                                  [](std::u8string_view) { return std::optional<std::int64_t>(); },
                                  testing::utc, false};
    const int status = tally::runTally(
        arguments,
        [&](std::u8string_view, const std::function<void(std::string_view)>& consume) {
            return fuzz::recordInPieces(record, pieceSeed)(consume);
        },
        streams, "fuzz", clock);

    // The audit's 1 says a pack is not explained; elsewhere it would be a failure to read.
    KARUNEMO_FUZZ_CHECK(status == tally::kSuccess || status == tally::kUsageError ||
                        (status == tally::kFailure && (options & 64) != 0));
    fuzz::checkShownText(output.shown);
    fuzz::checkShownText(errors.shown);
    fuzz::checkNoControlBytes(exactOutput.shown, true);
    if (status == tally::kSuccess && run == 0 && (options & 71) == 4) {
        KARUNEMO_FUZZ_CHECK(fuzz::csvCopies(exactOutput.shown) ==
                            fuzz::resultLinesOf(record, pieceSeed));
    }
    return 0;
}
