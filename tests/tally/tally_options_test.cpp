// karunemo-tally's command line as a unit: what each line of arguments chooses, or what is wrong
// with it.
#include "tally/tally_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/menu_screen.h"
#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using testing::asBytes;
using text::cp932;

struct Chosen {
    const char* what;
    std::vector<std::u8string> arguments;
    Output output;
    std::optional<std::uint64_t> run;  // counted from the start; see the next test for -N
    std::u8string recordName;
};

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
        const ParsedOptions parsed = parseTallyOptions(chosen.arguments);
        EXPECT_EQ(parsed.usageError, "");
        EXPECT_EQ(parsed.options.output, chosen.output);
        EXPECT_EQ(parsed.options.run ? std::optional(parsed.options.run->number) : std::nullopt,
                  chosen.run);
        EXPECT_EQ(asBytes(parsed.options.recordName), asBytes(chosen.recordName));
    }
}

TEST(TallyOptions, ARunCountedBackKeepsItsValueAsTyped) {
    for (const std::vector<std::u8string>& arguments :
         {std::vector<std::u8string>{u8"--run", u8"-2"}, {u8"--run=-2"}}) {
        const ParsedOptions parsed = parseTallyOptions(arguments);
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
    const std::vector<Case> cases = {{{u8"--svg", u8"a.svg"}, u8"a.svg"},
                                     {{u8"--svg=a.svg"}, u8"a.svg"},
                                     {{u8"--svg", u8"-", u8"r.txt"}, u8"-"},
                                     {{u8"--svg=-"}, u8"-"},
                                     {{u8"--svg", u8"--run"}, u8"--run"}};
    for (const Case& testCase : cases) {
        const ParsedOptions parsed = parseTallyOptions(testCase.arguments);
        EXPECT_EQ(parsed.usageError, "");
        EXPECT_EQ(parsed.options.output, Output::Svg);
        EXPECT_EQ(asBytes(parsed.options.pictureFile), asBytes(testCase.file));
    }
}

struct Refused {
    std::vector<std::u8string> arguments;
    std::string_view error;
};

constexpr std::string_view kNeedsFile =
    cp932<u8"--svg の後に書き出すファイルの名前（標準出力なら -）を指定してください">;
constexpr std::string_view kPictureAlone = cp932<
    u8"--chart と --svg は、たがいに、また --csv、--pool、--runs、--audit と一緒には使えません">;

TEST(TallyOptions, AMistakeIsNamed) {
    const std::vector<Refused> cases = {
        {{u8"--bogus"}, cp932<u8"不明なオプションです：--bogus">},
        {{u8"--counts=1"}, cp932<u8"不明なオプションです：--counts=1">},
        {{u8"--run="}, cp932<u8"--run には回の番号（1から）、last、-1、-2…を指定してください：">},
        {{u8"--run", u8"x"},
         cp932<u8"--run には回の番号（1から）、last、-1、-2…を指定してください：x">},
        {{u8"--run"}, cp932<u8"--run の後に回の番号（1から）、last、-1、-2…を指定してください">},
        {{u8"--run", u8"--", u8"3"},
         cp932<u8"--run の後に回の番号（1から）、last、-1、-2…を指定してください">},
        {{u8"--runs", u8"--pool"}, cp932<u8"--runs は --pool や --csv と一緒には使えません">},
        {{u8"--csv", u8"--runs"}, cp932<u8"--runs は --pool や --csv と一緒には使えません">},
        // --counts adds to the report, which each of these replaces.
        {{u8"--counts", u8"--pool"}, cp932<u8"--counts は --pool と一緒には使えません">},
        {{u8"--csv", u8"--counts", u8"--pool"}, cp932<u8"--counts は --csv と一緒には使えません">},
        {{u8"--runs", u8"--counts"}, cp932<u8"--counts は --runs と一緒には使えません">},
        {{u8"--svg", u8"a.svg", u8"--counts"}, cp932<u8"--counts は --svg と一緒には使えません">},
        {{u8"--counts", u8"--chart"}, cp932<u8"--counts は --chart と一緒には使えません">},
        {{u8"a.txt", u8"b.txt"}, cp932<u8"記録ファイルは一つだけ指定してください：b.txt">},
        {{u8""}, cp932<u8"記録ファイルの名前が空です">},
        {{u8"--svg"}, kNeedsFile},
        {{u8"--svg="}, kNeedsFile},
        {{u8"--svg", u8"--", u8"a.svg"}, kNeedsFile},
        {{u8"--chart", u8"--svg", u8"a.svg"}, kPictureAlone},
        {{u8"--chart", u8"--csv"}, kPictureAlone},
        {{u8"--pool", u8"--chart"}, kPictureAlone},
        {{u8"--runs", u8"--chart"}, kPictureAlone},
        {{u8"--svg", u8"a.svg", u8"--runs"}, kPictureAlone},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(std::string(refused.error));
        EXPECT_EQ(parseTallyOptions(refused.arguments).usageError, refused.error);
    }
}

// The usage line names every option but help, with its value, in the table's order.
TEST(TallyOptions, TheUsageLineIsDrawnFromTheTable) {
    EXPECT_EQ(
        usageText(),
        cp932<
            u8"使い方：karunemo-tally [--runs] [--run N] [--pool] [--counts] [--csv] "
            u8"[--chart] [--svg FILE] [--audit] [--since TIME] [--until TIME] "
            u8"[--max-gap SECONDS] [--utc] [--version] [--] [記録ファイル]（詳しくは --help）\n">);
}

}  // namespace
}  // namespace karunemo::tally
