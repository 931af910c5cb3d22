// karunemo-tally's command line as a unit: what each line of arguments chooses, or what is wrong
// with it.
#include "tally/tally_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/menu_screen.h"
#include "support/zone_fakes.h"
#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using testing::asBytes;
using text::cp932;

// Times are read in Tokyo, where it is now kMoment.
const TimeReading kTokyoNow{testing::tokyo, [] { return testing::kMoment; }};

// A row of the test below: a command line and what parsing it must give. An empty recordName
// stands for no record at all, which cannot be mistaken for a name, since an empty name on the
// command line is refused (see AMistakeIsNamed).
struct Chosen {
    const char* what;
    std::vector<std::u8string> arguments;
    Output output;
    std::optional<std::uint64_t> run;  // counted from the start; see the next test for -N
    std::u8string recordName;
};

// Besides plain choices, the rows fix which option wins. Help wins over the version and over a
// mistake, the version wins over --runs and over a mistake, and --pool with --csv makes an output
// of its own. After a first "--" the rest are record names, even a second "--" or something
// spelled like an option.
TEST(TallyOptions, EachLineChoosesAnOutputARunAndARecord) {
    const std::vector<Chosen> cases = {
        {"nothing", {}, Output::Report, std::nullopt, u8""},
        {"a record", {u8"a.txt"}, Output::Report, std::nullopt, u8"a.txt"},
        {"counts", {u8"--counts"}, Output::ReportWithCounts, std::nullopt, u8""},
        {"the pool as CSV", {u8"--pool", u8"--csv"}, Output::PoolCsv, std::nullopt, u8""},
        {"the CSV over the report", {u8"--csv"}, Output::Csv, std::nullopt, u8""},
        {"version over runs", {u8"--runs", u8"--version"}, Output::Version, std::nullopt, u8""},
        {"help over a mistake", {u8"--bogus", u8"-h"}, Output::Help, std::nullopt, u8""},
        {"the version over a mistake",
         {u8"--bogus", u8"--version"},
         Output::Version,
         std::nullopt,
         u8""},
        {"help over the version", {u8"--version", u8"--help"}, Output::Help, std::nullopt, u8""},
        {"a run", {u8"--run", u8"3", u8"a.txt"}, Output::Report, 3, u8"a.txt"},
        {"a run after =", {u8"--run=3"}, Output::Report, 3, u8""},
        {"the record after --", {u8"--", u8"--help"}, Output::Report, std::nullopt, u8"--help"},
        {"-- twice", {u8"--", u8"--"}, Output::Report, std::nullopt, u8"--"},
        {"a record named -", {u8"--csv", u8"--", u8"-"}, Output::Csv, std::nullopt, u8"-"},
        {"the chart", {u8"--chart"}, Output::Chart, std::nullopt, u8""},
        {"the chart of a run", {u8"--run", u8"2", u8"--chart"}, Output::Chart, 2, u8""},
        {"the chart twice", {u8"--chart", u8"--chart"}, Output::Chart, std::nullopt, u8""},
        {"the SVG of a run",
         {u8"--svg", u8"a.svg", u8"--run=1", u8"r.txt"},
         Output::Svg,
         1,
         u8"r.txt"},
    };
    for (const Chosen& chosen : cases) {
        SCOPED_TRACE(chosen.what);
        const ParsedOptions parsed = parseTallyOptions(chosen.arguments, kTokyoNow);
        // An empty usageError means the line was accepted. This holds for the rows with --bogus
        // too, where the help or version asked for beside it leaves no error to report.
        EXPECT_EQ(parsed.usageError, "");
        EXPECT_EQ(parsed.options.output, chosen.output);
        // The parsed run is reduced to its number so that it compares with the row's optional.
        // Whether it counts from the latest run is left to ARunCountedBackKeepsItsValueAsTyped.
        EXPECT_EQ(parsed.options.run ? std::optional(parsed.options.run->number) : std::nullopt,
                  chosen.run);
        // front() on an empty vector is undefined, so a line without a record is turned into the
        // empty name the rows use for it.
        const std::u8string named =
            parsed.options.recordNames.empty() ? u8"" : parsed.options.recordNames.front();
        // None or one is right here, and the comparison below tells which. Without this check a
        // second, unexpected name would go unnoticed, because the first alone is compared.
        EXPECT_LE(parsed.options.recordNames.size(), 1u);
        EXPECT_EQ(asBytes(named), asBytes(chosen.recordName));
    }
}

// Names may stand before, between and after options. An option's value is not taken for a name
// (the "last" of --run), a name given twice is kept twice, and after "--" both "--csv" and "-" are
// names.
TEST(TallyOptions, EveryRecordNamedIsKeptInOrder) {
    struct Named {
        std::vector<std::u8string> arguments;
        std::vector<std::u8string> recordNames;
    };
    const std::vector<Named> cases = {
        {{u8"a.txt", u8"b.txt", u8"c.txt"}, {u8"a.txt", u8"b.txt", u8"c.txt"}},
        {{u8"b.txt", u8"--run", u8"last", u8"a.txt"}, {u8"b.txt", u8"a.txt"}},
        {{u8"a.txt", u8"--", u8"--csv", u8"-"}, {u8"a.txt", u8"--csv", u8"-"}},
        {{u8"a.txt", u8"a.txt"}, {u8"a.txt", u8"a.txt"}},
        {{u8"--csv", u8"a.txt", u8"b.txt"}, {u8"a.txt", u8"b.txt"}},
    };
    for (const Named& named : cases) {
        // The trace shows the first argument, so a row needs at least one.
        SCOPED_TRACE(asBytes(named.arguments.front()));
        const ParsedOptions parsed = parseTallyOptions(named.arguments, kTokyoNow);
        EXPECT_EQ(parsed.usageError, "");
        // Fatal on a mismatch, since the loop below indexes the parsed names by the expected count
        // and would read past the end of a shorter list.
        ASSERT_EQ(parsed.options.recordNames.size(), named.recordNames.size());
        for (std::size_t index = 0; index < named.recordNames.size(); ++index) {
            EXPECT_EQ(asBytes(parsed.options.recordNames[index]),
                      asBytes(named.recordNames[index]));
        }
    }
}

// "-2" is split into the number 2 and fromLatest, while runValue keeps the text with its sign. The
// value is the same whether it follows "=" or is the next argument, so a leading "-" does not make
// it an option.
TEST(TallyOptions, ARunCountedBackKeepsItsValueAsTyped) {
    // The first list spells out its type so that the element type of the outer braces can be
    // deduced; the second can then be a bare list.
    for (const std::vector<std::u8string>& arguments :
         {std::vector<std::u8string>{u8"--run", u8"-2"}, {u8"--run=-2"}}) {
        const ParsedOptions parsed = parseTallyOptions(arguments, kTokyoNow);
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(parsed.options.run.has_value());
        EXPECT_EQ(parsed.options.run->number, 2u);
        EXPECT_TRUE(parsed.options.run->fromLatest);
        EXPECT_EQ(asBytes(parsed.options.runValue), "-2");
    }
}

// --svg takes its file after "=" or as the next argument, "-" among them.
TEST(TallyOptions, TheSvgTakesItsFile) {
    struct Case {
        std::vector<std::u8string> arguments;
        std::u8string file;
    };
    // The last row shows that --svg takes the next argument even when it is spelled like an
    // option: "--run" becomes the file and no run is chosen. "--" is the exception, refused in
    // AMistakeIsNamed. In the third row "-" is the file, which leaves r.txt to be the record.
    const std::vector<Case> cases = {{{u8"--svg", u8"a.svg"}, u8"a.svg"},
                                     {{u8"--svg=a.svg"}, u8"a.svg"},
                                     {{u8"--svg", u8"-", u8"r.txt"}, u8"-"},
                                     {{u8"--svg=-"}, u8"-"},
                                     {{u8"--svg", u8"--run"}, u8"--run"}};
    for (const Case& testCase : cases) {
        const ParsedOptions parsed = parseTallyOptions(testCase.arguments, kTokyoNow);
        EXPECT_EQ(parsed.usageError, "");
        EXPECT_EQ(parsed.options.output, Output::Svg);
        EXPECT_EQ(asBytes(parsed.options.pictureFile), asBytes(testCase.file));
    }
}

// --since and --until read local time, with --utc too, which changes only how times are shown;
// today is the day in Tokyo of the present moment, 2026-12-18.
TEST(TallyOptions, TimesAreReadInLocalTimeWhateverTheZoneTheyAreShownIn) {
    // kMoment is 14:03:12 in Tokyo, so taking off 50,592 seconds gives that day's midnight there.
    constexpr std::int64_t kDayStart = testing::kMoment - (14 * 3600 + 3 * 60 + 12);
    // Four ways to name the same whole day: as a word, with --utc added, as dates with "-" and
    // with "/", and as full times. In the last the end carries its own offset, +09:00, which is
    // Tokyo's, so it must come to the same second.
    for (const std::vector<std::u8string>& arguments : {
             // 今日 is Japanese for "today" and must be read the same way; here one bound is given
             // in each language.
             std::vector<std::u8string>{u8"--runs", u8"--since", u8"today", u8"--until", u8"今日"},
             {u8"--runs", u8"--since", u8"today", u8"--until", u8"today", u8"--utc"},
             {u8"--runs", u8"--since=2026-12-18", u8"--until=2026/12/18", u8"--utc"},
             {u8"--since", u8"2026-12-18 00:00", u8"--until", u8"2026-12-18 23:59:59 +09:00"},
         }) {
        // Index 2 needs rows of three arguments or more; the shortest here has four.
        SCOPED_TRACE(asBytes(arguments[2]) + " " + asBytes(arguments.back()));
        const ParsedOptions parsed = parseTallyOptions(arguments, kTokyoNow);
        EXPECT_EQ(parsed.usageError, "");
        EXPECT_EQ(parsed.options.since, kDayStart);
        // A date without a time means the day's first second for --since but its last for --until:
        // 86,400 seconds in the day less one. Reading both as midnight would leave out nearly all
        // of the day asked for.
        EXPECT_EQ(parsed.options.until, kDayStart + 86'399);
    }
}

// A command line that must be refused, with the complete message it must give in CP932. The
// message is a view and is not copied, so a row needs text that outlives the table, as the cp932
// constants are.
struct Refused {
    std::vector<std::u8string> arguments;
    std::string_view error;
};

// Shared by the three rows in which --svg is left without a file: at the end of the line, with
// nothing after "=", and followed by "--".
constexpr std::string_view kNeedsFile =
    cp932<u8"--svg の後に書き出すファイルの名前（標準出力なら -）を指定してください">;
// Messages are compared whole, so a change of wording in the parser has to be made here as well.
// The row with --csv, --counts and --pool holds two pairs that are refused, --pool with --counts
// and --counts with --csv; the first is the one reported, its names in the program's order and not
// as typed.
TEST(TallyOptions, AMistakeIsNamed) {
    const std::vector<Refused> cases = {
        {{u8"--bogus"}, cp932<u8"不明なオプションです：--bogus">},
        {{u8"--counts=1"}, cp932<u8"不明なオプションです：--counts=1">},
        // A slip names the option it is near, by its name before any "=".
        {{u8"--pools"}, cp932<u8"不明なオプションです：--pools（--pool のことですか）">},
        {{u8"--versoin"}, cp932<u8"不明なオプションです：--versoin（--version のことですか）">},
        {{u8"--hlep"}, cp932<u8"不明なオプションです：--hlep（--help のことですか）">},
        {{u8"--sinse=2026-12-18"},
         cp932<u8"不明なオプションです：--sinse=2026-12-18（--since のことですか）">},
        {{u8"--utf"}, cp932<u8"不明なオプションです：--utf（--utc のことですか）">},
        {{u8"--maxgap", u8"5"},
         cp932<u8"不明なオプションです：--maxgap（--max-gap のことですか）">},
        // Too short, or too far, to be taken for a slip.
        {{u8"-x"}, cp932<u8"不明なオプションです：-x">},
        {{u8"---"}, cp932<u8"不明なオプションです：---">},
        {{u8"--cart"}, cp932<u8"不明なオプションです：--cart（--chart のことですか）">},
        {{u8"--au"}, cp932<u8"不明なオプションです：--au">},
        {{u8"--run="}, cp932<u8"--run には回の番号（1から）、last、-1、-2…を指定してください：">},
        {{u8"--run", u8"x"},
         cp932<u8"--run には回の番号（1から）、last、-1、-2…を指定してください：x">},
        {{u8"--run"}, cp932<u8"--run の後に回の番号（1から）、last、-1、-2…を指定してください">},
        {{u8"--run", u8"--", u8"3"},
         cp932<u8"--run の後に回の番号（1から）、last、-1、-2…を指定してください">},
        {{u8""}, cp932<u8"記録ファイルの名前が空です">},
        {{u8"a.txt", u8""}, cp932<u8"記録ファイルの名前が空です">},
        {{u8"--svg", u8"-", u8"a.txt", u8"b.txt"},
         cp932<u8"--svg "
               u8"の図は記録ファイル一つから描きます（記録ファイルを一つだけ指定してください）">},
        {{u8"--svg"}, kNeedsFile},
        {{u8"--svg="}, kNeedsFile},
        {{u8"--svg", u8"--", u8"a.svg"}, kNeedsFile},
        {{u8"--max-gap", u8"0"}, cp932<u8"--max-gap には 1 以上の秒数を指定してください：0">},
        {{u8"--utc"},
         cp932<u8"--utc は --runs、--counts、--chart、--svg、--audit、--since、--until "
               u8"のどれかと一緒に使います">},
        {{u8"--max-gap", u8"5"},
         cp932<u8"--max-gap は --runs、--counts、--chart、--svg、--audit、--since、--until "
               u8"のどれかと一緒に使います">},
        // Three options: the pair that cannot stand together is named.
        {{u8"--csv", u8"--counts", u8"--pool"}, cp932<u8"--pool と --counts は一緒に使えません">},
        {{u8"--since", u8"2026-12-19", u8"--until", u8"2026-12-18"},
         cp932<u8"--since の時刻が --until の時刻より後です">},
        {{u8"--since", u8"today", u8"--until", u8"2026-12-17"},
         cp932<u8"--since の時刻が --until の時刻より後です">},
        {{u8"--until", u8"yesterday"},
         cp932<u8"時刻は YYYY-MM-DD、YYYY-MM-DD HH:MM[:SS]（間は T でも、末尾に Z か ±HH:MM "
               u8"をつけても）、YYYY/MM/DD[ HH:MM[:SS]]、today、今日 "
               u8"のどれかで指定してください：yesterday">},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(std::string(refused.error));
        // The options parsed beside an error are not looked at: nothing here promises what they
        // hold when a line is refused.
        EXPECT_EQ(parseTallyOptions(refused.arguments, kTokyoNow).usageError, refused.error);
    }
}

// Every pair of options, written out: what the line chooses when the two may stand together, or
// the usage error that names both.
struct Pair {
    std::vector<std::u8string> arguments;
    // The output also settles which branch of the loop checks the row; with a value here, error is
    // not read.
    std::optional<Output> output;  // nothing: refused
    // Read for refused rows. Empty means the plain message that two options cannot be used
    // together. Otherwise it is the name, without its dashes, of the option that needs one from a
    // list beside it, "max-gap" or "utc", and the longer message of needsDating is expected.
    std::string_view error;
};

// The common end of both kinds of refusal; the names go before it.
constexpr std::string_view kRefusedEnd = cp932<u8" は一緒に使えません">;
// Starts right after the option's name and a space, and ends with the closing bracket of the one
// that needsDating opens.
constexpr std::string_view kNeedsDatingEnd = cp932<
    u8"は --runs、--counts、--chart、--svg、--audit、--since、--until のどれかと一緒に使います）">;

// Builds the expected message in CP932, in the order the names are passed: "--runs" and "--pool"
// give "--runs と --pool は一緒に使えません". Putting the names in the program's order is left to the
// caller.
std::string refusedPair(std::string_view one, std::string_view other) {
    return std::string(one) + std::string(cp932<u8" と ">) + std::string(other) +
           std::string(kRefusedEnd);
}

// The plain refusal followed by the reason in brackets. For "--utc" and "--run" it is "--utc と
// --run は一緒に使えません（--utc は --runs、…のどれかと一緒に使います）". The option that needs the other comes first,
// whatever its place in the order below.
std::string needsDating(std::string_view needing, std::string_view other) {
    return refusedPair(needing, other) + std::string(cp932<u8"（">) + std::string(needing) + " " +
           std::string(kNeedsDatingEnd);
}

// The 15 options make 15 × 14 / 2 = 105 pairs, one row for each. A sixteenth option therefore
// needs 15 more rows, and its name in the order below.
TEST(TallyOptions, EachPairOfOptionsIsAcceptedForItsOutputOrRefusedNamingBoth) {
    // One date serves both options: --since takes the day's first second and --until its last, so
    // the two together are in order and not refused for that.
    const std::u8string t = u8"2026-12-18";  // a time for --since and --until
    const std::u8string d = u8"deck.txt";    // a list for --deck
    const std::vector<Pair> pairs = {
        {{u8"--runs", u8"--run", u8"2"}, Output::Runs, {}},
        {{u8"--runs", u8"--pool"}, std::nullopt, {}},
        {{u8"--runs", u8"--counts"}, std::nullopt, {}},
        {{u8"--runs", u8"--csv"}, std::nullopt, {}},
        {{u8"--runs", u8"--chart"}, std::nullopt, {}},
        {{u8"--runs", u8"--svg", u8"a.svg"}, std::nullopt, {}},
        {{u8"--runs", u8"--audit"}, std::nullopt, {}},
        {{u8"--runs", u8"--since", t}, Output::Runs, {}},
        {{u8"--runs", u8"--until", t}, Output::Runs, {}},
        {{u8"--runs", u8"--max-gap", u8"5"}, Output::Runs, {}},
        {{u8"--runs", u8"--utc"}, Output::Runs, {}},
        {{u8"--run", u8"2", u8"--pool"}, Output::Pool, {}},
        {{u8"--run", u8"2", u8"--counts"}, Output::ReportWithCounts, {}},
        {{u8"--run", u8"2", u8"--csv"}, Output::Csv, {}},
        {{u8"--run", u8"2", u8"--chart"}, Output::Chart, {}},
        {{u8"--run", u8"2", u8"--svg", u8"a.svg"}, Output::Svg, {}},
        {{u8"--run", u8"2", u8"--audit"}, Output::Audit, {}},
        {{u8"--run", u8"2", u8"--since", t}, std::nullopt, {}},
        {{u8"--run", u8"2", u8"--until", t}, std::nullopt, {}},
        {{u8"--run", u8"2", u8"--max-gap", u8"5"}, std::nullopt, "max-gap"},
        {{u8"--run", u8"2", u8"--utc"}, std::nullopt, "utc"},
        {{u8"--pool", u8"--counts"}, std::nullopt, {}},
        {{u8"--pool", u8"--csv"}, Output::PoolCsv, {}},
        {{u8"--pool", u8"--chart"}, std::nullopt, {}},
        {{u8"--pool", u8"--svg", u8"a.svg"}, std::nullopt, {}},
        {{u8"--pool", u8"--audit"}, std::nullopt, {}},
        {{u8"--pool", u8"--since", t}, Output::Pool, {}},
        {{u8"--pool", u8"--until", t}, Output::Pool, {}},
        {{u8"--pool", u8"--max-gap", u8"5"}, std::nullopt, "max-gap"},
        {{u8"--pool", u8"--utc"}, std::nullopt, "utc"},
        {{u8"--counts", u8"--csv"}, std::nullopt, {}},
        {{u8"--counts", u8"--chart"}, std::nullopt, {}},
        {{u8"--counts", u8"--svg", u8"a.svg"}, std::nullopt, {}},
        {{u8"--counts", u8"--audit"}, std::nullopt, {}},
        {{u8"--counts", u8"--since", t}, Output::ReportWithCounts, {}},
        {{u8"--counts", u8"--until", t}, Output::ReportWithCounts, {}},
        {{u8"--counts", u8"--max-gap", u8"5"}, Output::ReportWithCounts, {}},
        {{u8"--counts", u8"--utc"}, Output::ReportWithCounts, {}},
        {{u8"--csv", u8"--chart"}, std::nullopt, {}},
        {{u8"--csv", u8"--svg", u8"a.svg"}, std::nullopt, {}},
        {{u8"--csv", u8"--audit"}, Output::AuditCsv, {}},
        {{u8"--csv", u8"--since", t}, Output::Csv, {}},
        {{u8"--csv", u8"--until", t}, Output::Csv, {}},
        {{u8"--csv", u8"--max-gap", u8"5"}, std::nullopt, "max-gap"},
        {{u8"--csv", u8"--utc"}, std::nullopt, "utc"},
        {{u8"--chart", u8"--svg", u8"a.svg"}, std::nullopt, {}},
        {{u8"--chart", u8"--audit"}, std::nullopt, {}},
        {{u8"--chart", u8"--since", t}, Output::Chart, {}},
        {{u8"--chart", u8"--until", t}, Output::Chart, {}},
        {{u8"--chart", u8"--max-gap", u8"5"}, Output::Chart, {}},
        {{u8"--chart", u8"--utc"}, Output::Chart, {}},
        {{u8"--svg", u8"a.svg", u8"--audit"}, std::nullopt, {}},
        {{u8"--svg", u8"a.svg", u8"--since", t}, Output::Svg, {}},
        {{u8"--svg", u8"a.svg", u8"--until", t}, Output::Svg, {}},
        {{u8"--svg", u8"a.svg", u8"--max-gap", u8"5"}, Output::Svg, {}},
        {{u8"--svg", u8"a.svg", u8"--utc"}, Output::Svg, {}},
        {{u8"--audit", u8"--since", t}, Output::Audit, {}},
        {{u8"--audit", u8"--until", t}, Output::Audit, {}},
        {{u8"--audit", u8"--max-gap", u8"5"}, Output::Audit, {}},
        {{u8"--audit", u8"--utc"}, Output::Audit, {}},
        {{u8"--since", t, u8"--until", t}, Output::Report, {}},
        {{u8"--since", t, u8"--max-gap", u8"5"}, Output::Report, {}},
        {{u8"--since", t, u8"--utc"}, Output::Report, {}},
        {{u8"--until", t, u8"--max-gap", u8"5"}, Output::Report, {}},
        {{u8"--until", t, u8"--utc"}, Output::Report, {}},
        {{u8"--max-gap", u8"5", u8"--utc"}, std::nullopt, "max-gap"},
        {{u8"--all-packs", u8"--runs"}, std::nullopt, {}},
        {{u8"--all-packs", u8"--run", u8"2"}, Output::Report, {}},
        {{u8"--all-packs", u8"--pool"}, std::nullopt, {}},
        {{u8"--all-packs", u8"--counts"}, Output::ReportWithCounts, {}},
        {{u8"--all-packs", u8"--csv"}, std::nullopt, {}},
        {{u8"--all-packs", u8"--chart"}, Output::Chart, {}},
        {{u8"--all-packs", u8"--svg", u8"a.svg"}, Output::Svg, {}},
        {{u8"--all-packs", u8"--audit"}, std::nullopt, {}},
        {{u8"--all-packs", u8"--since", t}, Output::Report, {}},
        {{u8"--all-packs", u8"--until", t}, Output::Report, {}},
        {{u8"--all-packs", u8"--max-gap", u8"5"}, std::nullopt, "max-gap"},
        {{u8"--all-packs", u8"--utc"}, std::nullopt, "utc"},
        {{u8"--missing", u8"--runs"}, std::nullopt, {}},
        {{u8"--missing", u8"--run", u8"2"}, Output::Missing, {}},
        {{u8"--missing", u8"--pool"}, std::nullopt, {}},
        {{u8"--missing", u8"--counts"}, std::nullopt, {}},
        {{u8"--missing", u8"--csv"}, Output::MissingCsv, {}},
        {{u8"--missing", u8"--chart"}, std::nullopt, {}},
        {{u8"--missing", u8"--svg", u8"a.svg"}, std::nullopt, {}},
        {{u8"--missing", u8"--audit"}, std::nullopt, {}},
        {{u8"--missing", u8"--since", t}, Output::Missing, {}},
        {{u8"--missing", u8"--until", t}, Output::Missing, {}},
        {{u8"--missing", u8"--max-gap", u8"5"}, std::nullopt, "max-gap"},
        {{u8"--missing", u8"--utc"}, std::nullopt, "utc"},
        {{u8"--missing", u8"--all-packs"}, std::nullopt, {}},
        {{u8"--deck", d, u8"--runs"}, std::nullopt, {}},
        {{u8"--deck", d, u8"--run", u8"2"}, Output::Deck, {}},
        {{u8"--deck", d, u8"--pool"}, std::nullopt, {}},
        {{u8"--deck", d, u8"--counts"}, std::nullopt, {}},
        {{u8"--deck", d, u8"--csv"}, Output::DeckCsv, {}},
        {{u8"--deck", d, u8"--chart"}, std::nullopt, {}},
        {{u8"--deck", d, u8"--svg", u8"a.svg"}, std::nullopt, {}},
        {{u8"--deck", d, u8"--audit"}, std::nullopt, {}},
        {{u8"--deck", d, u8"--since", t}, Output::Deck, {}},
        {{u8"--deck", d, u8"--until", t}, Output::Deck, {}},
        {{u8"--deck", d, u8"--max-gap", u8"5"}, std::nullopt, "max-gap"},
        {{u8"--deck", d, u8"--utc"}, std::nullopt, "utc"},
        {{u8"--deck", d, u8"--all-packs"}, std::nullopt, {}},
        {{u8"--deck", d, u8"--missing"}, std::nullopt, {}},
    };
    // The names as the rows order them: an option named first in --help is named first.
    const std::vector<std::string_view> order = {
        "--runs", "--run",   "--pool",  "--counts",  "--csv", "--chart",   "--svg",      "--audit",
        "--deck", "--since", "--until", "--max-gap", "--utc", "--missing", "--all-packs"};
    for (const Pair& pair : pairs) {
        std::vector<std::string> names;
        for (const std::u8string& argument : pair.arguments) {
            // Picks the options out of the row and passes over their values, such as "2" or
            // "deck.txt". This works because the rows give a value as an argument of its own;
            // "--svg=a.svg" would not be found.
            if (std::ranges::find(order, testing::asBytes(argument)) != order.end()) {
                names.push_back(testing::asBytes(argument));
            }
        }
        // Stops on a row with a misspelt option, or one that is not in the order, before names[0]
        // and names[1] are read.
        ASSERT_EQ(names.size(), 2u);
        // Sorts by place in the order, not by spelling. The row "--all-packs --runs" gives places
        // 14 and 0, so the message expected names --runs first.
        std::ranges::sort(names, {}, [&](const std::string& name) {
            return std::ranges::find(order, name) - order.begin();
        });
        SCOPED_TRACE(names[0] + " " + names[1]);
        const ParsedOptions parsed = parseTallyOptions(pair.arguments, kTokyoNow);
        if (pair.output) {
            EXPECT_EQ(parsed.usageError, "");
            EXPECT_EQ(parsed.options.output, *pair.output);
        } else if (pair.error.empty()) {
            // No reason was given in the row, so the sorted names make the whole message.
            EXPECT_EQ(parsed.usageError, refusedPair(names[0], names[1]));
        } else {
            const std::string needing = "--" + std::string(pair.error);
            // The needing option can be either of the two once sorted. Beside --run, --utc is
            // second and the other is names[0]; in the row of --max-gap and --utc, --max-gap is
            // first and the other is names[1].
            const std::string& other = names[0] == needing ? names[1] : names[0];
            EXPECT_EQ(parsed.usageError, needsDating(needing, other));
        }
    }
}

// What --help says cannot go together is what the program refuses, and every other pair it
// accepts. The help's lines are read as a player reads them.
TEST(TallyOptions, WhatTheHelpSaysCannotGoTogetherIsRefusedAndNothingElse) {
    // The help is in CP932, so the phrases searched for below are converted as well; in UTF-8
    // their bytes would not match.
    const std::string help = helpText();
    // The two sentences the help is read for: a list of options that cannot stand beside this one,
    // and a list of which one must. Rewording either in the help means changing it here, or its
    // lists are no longer found and the pairs come out wrong.
    const std::string cannot(cp932<u8" とは使えません。">);
    const std::string needs(cp932<u8" のどれかと一緒に使います。">);
    const std::string separator(cp932<u8"、">);
    // The arguments that make each option complete by itself, so that an error can come from the
    // pair alone. The two dates are in order for the same reason: with --since after --until the
    // line would be refused for its times.
    const std::map<std::string, std::vector<std::u8string>> withValue = {
        {"--runs", {u8"--runs"}},
        {"--run", {u8"--run", u8"1"}},
        {"--pool", {u8"--pool"}},
        {"--counts", {u8"--counts"}},
        {"--csv", {u8"--csv"}},
        {"--chart", {u8"--chart"}},
        {"--svg", {u8"--svg", u8"a.svg"}},
        {"--audit", {u8"--audit"}},
        {"--deck", {u8"--deck", u8"deck.txt"}},
        {"--since", {u8"--since", u8"2026-12-01"}},
        {"--until", {u8"--until", u8"2026-12-31"}},
        {"--max-gap", {u8"--max-gap", u8"5"}},
        {"--utc", {u8"--utc"}},
        {"--all-packs", {u8"--all-packs"}},
        {"--missing", {u8"--missing"}},
    };
    // Each option's lines in the help run from its name at the start of a line to the next.
    std::map<std::string, std::string> sections;
    // The option whose lines are being gathered, or empty while the lines belong to none of those
    // under test.
    std::string current;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // An option's entry starts with two spaces and a dash; its further lines are indented by
        // three spaces or more and so keep the current name.
        if (line.starts_with("  -")) {
            // The name runs from the third character to the next space, so "-h" keeps its comma,
            // as the comparison below expects. Where no space follows, the count is so large that
            // substr stops at the end of the line.
            const std::string name = line.substr(2, line.find(' ', 2) - 2);
            // Help, the version and "--" stand beside anything.
            current = name == "-h," || name == "--version" || name == "--" ? "" : name;
        } else if (!line.starts_with("   ")) {
            // A line that is neither an entry nor indented, a blank one included, ends the
            // section, so headings and closing text are not added to the option before them.
            current.clear();
        }
        if (!current.empty()) {
            // Drops the column of names and joins the descriptions without a break, so that a list
            // running over two lines is whole again. The min keeps substr from throwing on a line
            // shorter than the column.
            sections[current] += line.substr(std::min(line.size(), std::size_t{22}));
        }
    }
    // The options listed in the sentence that finishes with `end`, or none if the section has no
    // such sentence. A section reading "…。--pool、--csv とは使えません。" gives "--pool" and "--csv".
    const auto namesBefore = [&](const std::string& section, const std::string& end) {
        std::vector<std::string> names;
        // The last such sentence is used, so an option's list has to stand in one sentence.
        const std::size_t at = section.rfind(end);
        if (at == std::string::npos) {
            return names;
        }
        // The list starts after the full stop before it. The search goes back from where the
        // phrase begins, so the full stop inside the phrase itself is not met.
        std::size_t start = section.rfind(cp932<u8"。">, at);
        // Steps over the full stop, two bytes in CP932. With none before it, the list starts with
        // the section.
        start = start == std::string::npos ? 0 : start + 2;
        std::string list = section.substr(start, at - start);
        // For "--pool、--csv", 13 bytes, the first name ends at 6 and the next starts at 8. No
        // separator follows, so min gives 13 and the rest is the second name; from becomes 15 and
        // the loop ends.
        for (std::size_t from = 0; from <= list.size();) {
            const std::size_t next = std::min(list.find(separator, from), list.size());
            names.push_back(list.substr(from, next - from));
            from = next + separator.size();
        }
        return names;
    };
    // Every option the help describes is one of this test's, so a new one needs its pairs here.
    for (const auto& [name, text] : sections) {
        // Not fatal, so that all the options unknown to this test are named in one run.
        EXPECT_TRUE(withValue.contains(name)) << name;
    }
    // With the check above, equal sizes mean the same set of names, so an option the help leaves
    // out fails here too.
    ASSERT_EQ(sections.size(), withValue.size());
    // Goes through ordered pairs, 15 × 14 = 210 lines, so each two options are also tried in the
    // opposite order on the command line.
    for (const auto& [one, oneArguments] : withValue) {
        for (const auto& [other, otherArguments] : withValue) {
            // An option beside itself is not a pair; a repeated option is tried in the first test,
            // with --chart twice.
            if (one == other) {
                continue;
            }
            std::vector<std::u8string> arguments = oneArguments;
            arguments.insert(arguments.end(), otherArguments.begin(), otherArguments.end());
            // An option that needs one of a list is refused beside any other, either way round.
            const auto refusedBy = [&](const std::string& row, const std::string& beside) {
                // What the help says in the lines of `row` against `beside`: either it is in the
                // list of those that cannot stand together, or `row` has a list of needed options
                // and `beside` is not in it. An option without the second list needs nothing,
                // which is why an empty one does not refuse.
                const std::vector<std::string> cannotBeside = namesBefore(sections[row], cannot);
                const std::vector<std::string> needsOneOf = namesBefore(sections[row], needs);
                return std::ranges::find(cannotBeside, beside) != cannotBeside.end() ||
                       (!needsOneOf.empty() &&
                        std::ranges::find(needsOneOf, beside) == needsOneOf.end());
            };
            SCOPED_TRACE(one + " " + other);
            // The help may state a refusal under just one of the two, so both sections are asked.
            // Whether there is an error is all that is compared; the wording is checked by the
            // pair test above.
            EXPECT_EQ(parseTallyOptions(arguments, kTokyoNow).usageError.empty(),
                      !refusedBy(one, other) && !refusedBy(other, one));
        }
    }
}

// The usage line names every option but help, with its value, in the table's order.
TEST(TallyOptions, TheUsageLineIsDrawnFromTheTable) {
    // Compared whole, line break included, so adding, renaming or moving an option in the table
    // has to be followed here.
    EXPECT_EQ(
        usageText(),
        cp932<u8"使い方：karunemo-tally [--runs] [--run N] [--pool] [--counts] [--csv] "
              u8"[--chart] [--svg FILE] [--audit] [--deck FILE] [--since TIME] [--until TIME] "
              u8"[--max-gap SECONDS] [--utc] [--missing] [--all-packs] [--version] [--] "
              u8"[記録ファイル...]（詳しくは --help）\n">);
}

}  // namespace
}  // namespace karunemo::tally
