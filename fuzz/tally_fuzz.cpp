// Fuzzes karunemo-tally whole: the first bytes choose the options (--runs, --pool, --csv,
// --counts, --audit, --run with a number from the start or from the end) and how the record is
// cut into pieces, the rest is the record. Every input must end; no control byte of the record may
// reach the output, in code page 932 or in the UTF-8 it is shown in; and the counts must add up to
// the result lines, card by card, name by name, run by run and in the CSV.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "packs/pack_spec.h"
#include "support/fakes.h"
#include "support/pieces.h"
#include "tally/record/record_vocabulary.h"
#include "tally/stats/record_tally.h"
#include "tally/tally_program.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::fuzz {
namespace {

// `record` handed over in pieces of 1 to 64 bytes in a pattern that `pieceSeed` chooses, or of 64
// bytes each when it is 0.
auto recordInPieces(std::string_view record, unsigned pieceSeed) {
    return testing::piecesOf(record, testing::PieceSizes(64, pieceSeed));
}

// Only the program's own line feeds, and in the CSV its CR LF, are below 20 hex.
void checkNoControlBytes(std::string_view text, bool crLfAllowed) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        const bool lineEnd = byte == '\n' || (crLfAllowed && byte == '\r' &&
                                              index + 1 < text.size() && text[index + 1] == '\n');
        KARUNEMO_FUZZ_CHECK(lineEnd || (byte >= 0x20 && byte != 0x7F));
    }
}

void checkShownText(std::string_view cp932Text) {
    checkNoControlBytes(cp932Text, false);
    std::string utf8;
    text::appendUtf8FromCp932(cp932Text, utf8);
    checkNoControlBytes(utf8, false);
    // Nor the C1 controls, U+0080 to U+009F, which a terminal obeys too.
    for (std::size_t index = 0; index + 1 < utf8.size(); ++index) {
        KARUNEMO_FUZZ_CHECK(!(static_cast<unsigned char>(utf8[index]) == 0xC2 &&
                              static_cast<unsigned char>(utf8[index + 1]) < 0xA0));
    }
}

// Returns the result lines of the whole record.
std::uint64_t checkCountsAddUp(std::string_view record, unsigned pieceSeed) {
    const tally::RecordVocabulary& vocabulary = tally::RecordVocabulary::ofCatalogue();
    tally::RecordTally tally(vocabulary);
    std::uint64_t inRuns = 0;
    std::uint64_t packsOpened = 0;
    tally.setRunListener([&](const tally::RunSummary& run) {
        inRuns += run.resultLines;
        for (std::uint64_t packs : run.packsOpened) {
            packsOpened += packs;
        }
        KARUNEMO_FUZZ_CHECK(packsOpened * packs::kSlotsPerPack >= inRuns);
    });
    KARUNEMO_FUZZ_CHECK(tally::tallyRecord(recordInPieces(record, pieceSeed), tally).empty());
    std::uint64_t byCard = 0;
    for (std::size_t card = 0; card < vocabulary.cards().size(); ++card) {
        byCard += tally.copiesOfCard(card);
    }
    std::uint64_t byName = 0;
    for (std::size_t name = 0; name < vocabulary.nameCount(); ++name) {
        byName += tally.copiesOfName(name);
    }
    KARUNEMO_FUZZ_CHECK(byCard == tally.resultLines());
    KARUNEMO_FUZZ_CHECK(byName == tally.resultLines());
    KARUNEMO_FUZZ_CHECK(tally.runsStarted() == tally.runsInRecord());
    // The lines before the first run hold the rest of the result lines.
    KARUNEMO_FUZZ_CHECK(inRuns <= tally.resultLines());
    KARUNEMO_FUZZ_CHECK(tally.resultLines() - inRuns <= tally.linesBeforeFirstRun());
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
        arguments.emplace_back(u8"--audit");
    }
    // The runs and the audit date the record: over two hours, so that every search goes second by
    // second and an input takes milliseconds.
    if ((options & 17) != 0) {
        for (const char8_t* argument :
             {u8"--since", u8"2026-12-18T00:00Z", u8"--until", u8"2026-12-18T02:00Z"}) {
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
    const tally::TallyStreams streams{output, exactOutput, errors, [] { return std::string(); }};
    const tally::TallyClock clock{[] { return std::int64_t{1'797'570'192}; },
                                  [](std::u8string_view) { return std::optional<std::int64_t>(); },
                                  [](std::int64_t) { return std::int32_t{0}; }, false};
    const int status = tally::runTally(
        arguments,
        [&](std::u8string_view, const std::function<void(std::string_view)>& consume) {
            return fuzz::recordInPieces(record, pieceSeed)(consume);
        },
        streams, "fuzz", clock);

    // The audit's 1 says a pack is not explained; elsewhere it would be a failure to read.
    KARUNEMO_FUZZ_CHECK(status == tally::kSuccess || status == tally::kUsageError ||
                        (status == tally::kFailure && (options & 16) != 0));
    fuzz::checkShownText(output.shown);
    fuzz::checkShownText(errors.shown);
    fuzz::checkNoControlBytes(exactOutput.shown, true);
    const std::uint64_t resultLines = fuzz::checkCountsAddUp(record, pieceSeed);
    if (status == tally::kSuccess && run == 0 && (options & 21) == 4) {
        KARUNEMO_FUZZ_CHECK(fuzz::csvCopies(exactOutput.shown) == resultLines);
    }
    return 0;
}
