// karunemo-tally's command line, as one table: each option's names, its value and the parser of
// it, its lines in --help, the options it may stand beside and, for an output, the output. The
// parser, the usage errors, the usage line and --help are all drawn from the table, so adding an
// option is adding a row (and, for a new output, its runner in tally_outputs.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tally/stats/record_dating.h"
#include "tally/stats/record_runs.h"
#include "tally/time/time_argument.h"

namespace karunemo::tally {

// What the program writes.
enum class Output {
    Help,
    Version,
    Audit,
    AuditCsv,
    Deck,
    DeckCsv,
    Runs,
    Missing,
    MissingCsv,
    Csv,
    PoolCsv,
    Pool,
    Svg,
    Chart,
    ReportWithCounts,
    Report,
};

enum class Option {
    Runs,
    Run,
    Pool,
    Counts,
    Csv,
    Chart,
    Svg,
    Audit,
    Deck,
    Since,
    Until,
    MaxGap,
    Utc,
    AllPacks,
    Missing,
    Version,
    Help,
    EndOfOptions,
};

// A set of options, one bit each.
class OptionSet {
  public:
    constexpr OptionSet() = default;
    constexpr OptionSet(std::initializer_list<Option> options) {
        for (const Option option : options) {
            bits_ |= bitOf(option);
        }
    }
    constexpr bool has(Option option) const { return (bits_ & bitOf(option)) != 0; }
    constexpr void add(Option option) { bits_ |= bitOf(option); }
    constexpr bool empty() const { return bits_ == 0; }

  private:
    static constexpr std::uint32_t bitOf(Option option) {
        return std::uint32_t{1} << static_cast<unsigned>(option);
    }
    std::uint32_t bits_ = 0;
};

struct TallyOptions;
struct Pipe;

// Writes an output, and returns the program's exit status (tally_outputs.h).
using OutputRunner = int (*)(const Pipe& pipe);

// Reads an option's value into `options`; returns an empty string, or what is wrong with the
// value, in code page 932. Times are read against `reading`.
using ValueParser = std::string (*)(std::u8string_view value, TallyOptions& options,
                                    const TimeReading& reading);

struct OptionRow {
    Option option;
    // Its names; the second is empty for an option of one name.
    std::u8string_view name;
    std::u8string_view otherName;
    // The value's name in the usage line and the help, and its parser, for an option that takes
    // one.
    std::string_view valueName;
    ValueParser parseValue;
    // The options it may stand beside on one line (help and the version stand beside anything,
    // and win). The relation goes both ways: each row lists the other.
    OptionSet besides;
    // It dates the record: --runs and --audit always, --counts and the pictures for their cover,
    // --since and --until to choose by.
    bool dates = false;
    // It changes only a dating, or how its times are shown (--max-gap, --utc): it needs an
    // option that dates the record.
    bool needsDating = false;
    // The output it chooses alone and its runner, for an option that chooses one.
    std::optional<Output> output;
    OutputRunner runner;
    // Its lines in --help, in code page 932, each ending in a line feed; the help adds the
    // options it cannot stand beside, from `besides`.
    std::string_view help;
};

// In the order of the usage line and --help.
extern const std::array<OptionRow, 18> kOptionRows;

// Two options that stand together for an output of their own: --pool --csv is the pool as CSV.
struct CombinedOutput {
    Option first;
    Option second;
    Output output;
    OutputRunner runner;
};
extern const std::array<CombinedOutput, 4> kCombinedOutputs;

struct TallyOptions {
    Output output = Output::Report;
    OutputRunner runner = nullptr;
    // The options given, each once.
    OptionSet given;
    // The run that --run names, and the value as it was given; nothing for the whole record.
    std::optional<RunChoice> run;
    std::u8string runValue;
    // Where --svg writes its picture; "-" for standard output.
    std::u8string pictureFile;
    // The deck list that --deck checks; "-" for standard input.
    std::u8string deckFile;
    // The times that --since and --until choose runs by, in seconds since 1970-01-01 UTC;
    // nothing for no end.
    std::optional<std::int64_t> since;
    std::optional<std::int64_t> until;
    std::uint32_t maxGap = kDefaultMaxGap;
    bool utc = false;
    // Every pack in full, those not opened too, rather than the packs opened first and a line for
    // each of the others.
    bool allPacks = false;
    // The records named, as given, in order: none for the record in the working directory.
    std::vector<std::u8string> recordNames;

    bool choosesByTime() const { return since || until; }
};

struct ParsedOptions {
    TallyOptions options;
    // Empty when the command line is good; otherwise what is wrong with it, in code page 932.
    std::string usageError;
};

// Help, and after it the version, win over everything else on the line, even over a mistake; "--"
// ends the options, so that a record whose name starts with "-" can be named. Times in local time
// are read in the zone of `reading`, and today is its present day there.
ParsedOptions parseTallyOptions(const std::vector<std::u8string>& arguments,
                                const TimeReading& reading);

// The usage line that follows a usage error, and the text of --help, in code page 932.
std::string usageText();
std::string helpText();

}  // namespace karunemo::tally
