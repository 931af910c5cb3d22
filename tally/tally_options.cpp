/*
 * Reads the command line into the tally's options and writes the usage line and the help, all from
 * one table of option rows. parseTallyOptions first looks for a request for help or the version,
 * then walks the arguments while each row's parser stores its value, and at last checks the
 * options given against each other and picks the output to run. The refusals and the help's lists
 * apply the same tests to the rows, so a change to a row reaches the parsing, the error messages
 * and the help together.
 */
#include "tally/tally_options.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include "tally/option_values.h"
#include "tally/report/dating_texts.h"
#include "tally/report/number_format.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/count_range.h"
#include "tally/stats/slot_fairness.h"
#include "tally/tally_outputs.h"
#include "tally/time/time_argument.h"
#include "text/cp932_literal.h"
#include "text/nearest_names.h"
#include "text/number_text.h"
#include "text/utf8_bytes.h"

namespace karunemo::tally {
namespace {

using enum Option;

// What every output may stand beside: the run or the times it covers, and how they are dated.
constexpr OptionSet kSelectionAndDating = {Run, Since, Until, MaxGap, Utc};
// The outputs that show every pack, and what they may stand beside.
constexpr OptionSet kSelectionDatingAndAllPacks = {Run, Since, Until, MaxGap, Utc, AllPacks};
// What the lists of cards may stand beside: the selection, and --csv for their rows.
constexpr OptionSet kSelectionDatingAndCsv = {Run, Csv, Since, Until, MaxGap, Utc};

}  // namespace

// clang-format off
const std::array<OptionRow, 18> kOptionRows = {{
    {Runs, u8"--runs", {}, {}, nullptr, kSelectionAndDating, true, false, Output::Runs, listRuns,
     text::cp932<u8R"(起動（開封開始）ごとに一行ずつ、回の番号、始まる行、結果の行数、
終了（開封ここまで）の有無、開封したパックとその数（２×3　３×1）を
表示し、その下に最初と最後のパックを開封した時刻か、時刻がない理由を
表示します。
)">},
    {Run, u8"--run", {}, "N", parseRun, {Runs, Pool, Counts, Csv, Chart, Svg, Audit, Deck, MaxGap, Utc,
     AllPacks, Missing},
     false, false, std::nullopt, nullptr,
     text::cp932<u8R"(記録全体の代わりに N 回目の開封だけを選びます（どの出力も）。N は 1 から
数える番号（--runs の番号）か、last（パックを開封した最後の回）、-1、
-2…（パックを開封した回を最後から数えて）です。
)">},
    {Pool, u8"--pool", {}, {}, nullptr, {Run, Csv, Since, Until, MaxGap, Utc}, false, false,
     Output::Pool, writePool,
     text::cp932<u8R"(開封したカードを「枚数 名前」の行で、パックの名前の下にスロット順に
書きます（デッキ作りの道具に読み込める形）。--csv と一緒なら CSV です。
)">},
    {Counts, u8"--counts", {}, {}, nullptr, kSelectionDatingAndAllPacks, true, false,
     Output::ReportWithCounts, writeCounts,
     text::cp932<u8R"(カードごとの枚数を、抽選の確率から見込まれる枚数（期待値）と並べて
スロットごとに表示し、スロットごとに偏りを判定します（ピアソンの
カイ二乗検定。p値が {threshold} 未満なら「偏りがあります」）。
)">},
    {Csv, u8"--csv", {}, {}, nullptr, {Run, Pool, Audit, Deck, Missing, Since, Until, MaxGap, Utc}, false, false,
     Output::Csv, writeCsv,
     text::cp932<u8R"(表示の代わりに、カードごとに一行（パック、スロット、番号、名前、枚数、
期待値）の CSV を BOM 付き UTF-8 で標準出力に書きます。記録ファイルを
いくつも指定したときだけ、最初の列が記録（記録ファイルの名前）です。
例：karunemo-tally --csv > 集計.csv
)">},
    {Chart, u8"--chart", {}, {}, nullptr, kSelectionDatingAndAllPacks, true, false, Output::Chart, drawChart,
     text::cp932<u8R"(表示の代わりに、開封したパックごとに、持っている種類（縦）と開封した
パック数（横）のグラフを描きます。あなたの集まり方（#）、抽選の確率から
見込まれる種類（*）、10～90 %の人が入る帯（:）と、あなたが帯のどこに
いるか。幅は端末の幅か COLUMNS、どちらもなければ 80 桁です。
)">},
    {Svg, u8"--svg", {}, "FILE", parsePictureFile, kSelectionDatingAndAllPacks, true, false, Output::Svg, drawSvg,
     text::cp932<u8R"(表示の代わりに、--chart と同じグラフと、カードごとの枚数・期待値・
{range} %が入る範囲（二項分布）、スロットごとの偏りの判定を SVG の図にして
FILE に書きます（- なら標準出力）。記録ファイルは一つだけ指定できます。
)">},
    {Audit, u8"--audit", {}, {}, nullptr, {Run, Csv, Since, Until, MaxGap, Utc}, true, false,
     Output::Audit, writeAudit,
     text::cp932<u8R"(表示の代わりに、パックごとに開封した時刻と前のパックからの間隔、
どの時刻の抽選とも合わないパック（行で）、時刻の順が合わない回、
調べきれなかった回、カルネモが書かない行、回ごとの偶然に合う確率を示し、
記録がカルネモで作られたものでありうるかを判定します（下の「時刻の
求め方」）。カルネモが書かない行がなく、選んだ回がどれもパックがないか、
時刻が決まったか、時刻は決まらなくても説明できるときだけ通ります。
終了コードは 0 通る、1 通らない（調べきれなかった回があるときも）、
2 使い方の誤りや読めない記録。--csv と一緒ならパックごとに一行（回、行、
パック、時刻、判定）の CSV です。記録ファイルをいくつも指定すると、最後に
記録ごとの判定（選んだ回、パック、時刻が決まったパック）の表を示します。
)">},
    {Deck, u8"--deck", {}, "FILE", parseDeckFile, {Run, Csv, Since, Until, MaxGap, Utc}, false, false,
     Output::Deck, writeDeck,
     text::cp932<u8R"(表示の代わりに、FILE（- なら標準入力）のデッキを、選んだ開封のプールで
組めるかを調べます。一行に一種類、「3 名前」「3x 名前」「名前 ×3」
「名前 3枚」などの形で（枚数がなければ一枚）、# で始まる行とパックの
名前の行は読み飛ばすので、--pool の出力もそのまま読めます。全角・半角と
英字の大小は区別しません。同じカードの枚数は行をまたいで足し、どの
パックから出たものも数えます。カードごとに足りるか、足りない枚数か、
どのパックにもない名前（と近い名前）かを示します。終了コードは 0 すべて
足りる、1 足りないかない名前がある、2 使い方の誤りや読めないデッキ。
--csv と一緒ならカードごとに一行（行、名前、デッキ、プール、判定）の
CSV です。
)">},
    {Since, u8"--since", {}, "TIME", parseSince, {Runs, Pool, Counts, Csv, Chart, Svg, Audit, Deck,
     Until, MaxGap, Utc, AllPacks, Missing}, true, false, std::nullopt, nullptr,
     text::cp932<u8R"(この時刻かそれより後に開封した回だけを選びます（下の「回の選び方」）。
TIME は YYYY-MM-DD（その日全体）か YYYY-MM-DD HH:MM[:SS]（秒を省くと
その一分全体。間は T でもよく、日付は YYYY/MM/DD とも書けます）か、
today または 今日（今日一日）です。末尾に Z（UTC）か ±HH:MM（前に空白が
あってもかまいません）がなければ地方時で、--utc でも地方時のままです。
)">},
    {Until, u8"--until", {}, "TIME", parseUntil, {Runs, Pool, Counts, Csv, Chart, Svg, Audit, Deck,
     Since, MaxGap, Utc, AllPacks, Missing}, true, false, std::nullopt, nullptr,
     text::cp932<u8R"(この時刻かそれより前に開封した回だけを選びます。--since も --until も、
時刻を探す範囲は変えません。
)">},
    {MaxGap, u8"--max-gap", {}, "SECONDS", parseMaxGap, {Runs, Run, Pool, Counts, Csv, Chart, Svg,
     Audit, Deck, Since, Until, Utc, AllPacks, Missing}, false, true, std::nullopt, nullptr,
     text::cp932<u8R"(一回の開封の中のパックとパックの間隔の上限（秒）。既定は {default-gap}。
--audit は、上限がもっと長ければ合うパックに
「--max-gap N なら合います」と示します。
)">},
    {Utc, u8"--utc", {}, {}, nullptr, {Runs, Run, Pool, Counts, Csv, Chart, Svg, Audit, Deck, Since,
     Until, MaxGap, AllPacks, Missing}, false, true, std::nullopt, nullptr,
     text::cp932<u8R"(時刻を地方時ではなく UTC で表示します。
)">},
    {Missing, u8"--missing", {}, {}, nullptr, kSelectionDatingAndCsv, false, false, Output::Missing,
     writeMissing,
     text::cp932<u8R"(表示の代わりに、開封したパックごとに、まだ持っていないカードを一行に一枚
ずつ書きます（持ち帰るための一覧。表示の「まだ持っていないカード」と同じ）。
--csv と一緒なら CSV です。
)">},
    {AllPacks, u8"--all-packs", {}, {}, nullptr, {Counts, Chart, Svg, Run, Since, Until, MaxGap, Utc},
     false, false, std::nullopt, nullptr,
     text::cp932<u8R"(開封していないパックも、開封したパックと同じく省かずに表示します（表示、
--counts、--chart、--svg）。ないときは、開封したパックを先に、開封して
いないパックは一行ずつ示します。
)">},
    {Version, u8"--version", {}, {}, nullptr, {}, false, false, Output::Version, showVersion,
     text::cp932<u8R"(版（バージョン）を表示します。
)">},
    {Help, u8"-h", u8"--help", {}, nullptr, {}, false, false, Output::Help, showHelp,
     text::cp932<u8R"(この説明を表示します。
)">},
    {EndOfOptions, u8"--", {}, {}, nullptr, {}, false, false, std::nullopt, nullptr,
     text::cp932<u8R"(これより後はオプションではなく記録ファイルの名前です。
)">},
}};

// Looked up before the rows' own outputs. Both options of a pair must also list each other in
// their rows, or pairError refuses them before the runner here can serve.
const std::array<CombinedOutput, 4> kCombinedOutputs = {{
    {Pool,  Csv, Output::PoolCsv,  writePoolCsv},
    {Audit, Csv, Output::AuditCsv, writeAuditCsv},
    {Missing, Csv, Output::MissingCsv, writeMissingCsv},
    {Deck,  Csv, Output::DeckCsv,  writeDeckCsv},
}};
// clang-format on

namespace {

// The help's option column: two spaces, the names and value, padded to this; the lines drawn from
// the rules are kept within the width of the widest written ones.
constexpr std::size_t kHelpIndent = 2;
// The longest names and value, "--max-gap SECONDS", take 17 of these and leave three spaces before
// the text; a longer entry would run into its text once it fills the column.
constexpr std::size_t kHelpNameWidth = 20;
constexpr std::size_t kHelpWidth = 94;

using text::asBytes;

// The search result is dereferenced unchecked, so the option asked for must have a row.
const OptionRow& rowOf(Option option) {
    return *std::ranges::find(kOptionRows, option, &OptionRow::option);
}

// The empty other name of most rows is ruled out first; otherwise an empty argument would match
// the first such row.
bool isNamed(const OptionRow& row, std::u8string_view argument) {
    return argument == row.name || (!row.otherName.empty() && argument == row.otherName);
}

// Compares the whole argument, so "--run=3" finds no row here; valueOptionOf splits off such
// values first. Null when no row has the name.
const OptionRow* rowNamed(std::u8string_view argument) {
    const auto row = std::ranges::find_if(
        kOptionRows, [&](const OptionRow& candidate) { return isNamed(candidate, argument); });
    return row == kOptionRows.end() ? nullptr : &*row;
}

// Help and the version answer whatever else stands on the line, and "--" is no option of it.
bool standsBesideAnything(Option option) {
    return option == Help || option == Version || option == EndOfOptions;
}

// Both rows must list each other: an option added to one row's set alone is still refused. For
// example, --since and --run are each allowed beside --pool, but neither lists the other, so they
// cannot stand together.
bool mayStandTogether(const OptionRow& one, const OptionRow& other) {
    return one.option == other.option ||
           (one.besides.has(other.option) && other.besides.has(one.option));
}

std::string needsValue(const OptionRow& row) {
    // Three options have a message of their own; the others get their name before the common text.
    switch (row.option) {
        case Run:
            return std::string(kRunNeedsValue);
        case Svg:
            return std::string(kSvgNeedsFile);
        case Deck:
            return std::string(kDeckNeedsFile);
        default: {
            std::string message(asBytes(row.name));
            return message.append(kNeedsValue);
        }
    }
}

// An option that is none of the rows', with the row's name it is most likely a slip for, as
// "--pools（--pool のことですか）". A value after "=" is no part of the slip.
std::string unknownOption(std::u8string_view argument) {
    std::string message = mistake(kUnknownOption, argument);
    // Without "=" the search gives npos, and substr then takes the whole argument. "--pools=3" is
    // compared as "--pools", so that the value does not count as edits.
    const std::u8string_view word = argument.substr(0, argument.find(u8'='));
    std::vector<std::u8string_view> names;
    for (const OptionRow& row : kOptionRows) {
        // "--" is never suggested, as it is no option to have meant.
        if (row.option != EndOfOptions) {
            names.push_back(row.name);
            if (!row.otherName.empty()) {
                names.push_back(row.otherName);
            }
        }
    }
    // The number of edits allowed follows from the length in code points, not bytes, so a word
    // typed in Japanese is not measured as longer than it is.
    const std::vector<std::u8string_view> nearest =
        text::nearestNames(word, names, text::mostEditsForSlip(text::codePointCount(word)));
    // An option named right, with a value it does not take, is no slip.
    if (!nearest.empty() && nearest.front() != word) {
        message.append(kMeantOpens).append(asBytes(nearest.front())).append(kMeantCloses);
    }
    return message;
}

// An option with a value takes it after "=" or as the next argument.
struct ValueArgument {
    // Null when the argument names no option.
    const OptionRow* row;
    // Nothing when there was no "=". An empty value after "=" is still a value: "--run=" hands the
    // parser an empty one and does not take the next argument.
    std::optional<std::u8string_view> inlineValue;
};

// Splits at "=" only for rows that take a value. "--run=3" gives the row of --run and "3".
// "--runs=3" matches nothing: --runs takes no value, and after "--run" comes "s", not "=". It then
// fails as a whole name too and is reported as unknown.
ValueArgument valueOptionOf(std::u8string_view argument) {
    for (const OptionRow& row : kOptionRows) {
        if (!row.valueName.empty() && argument.starts_with(row.name) &&
            argument.substr(row.name.size()).starts_with(u8'=')) {
            return {&row, argument.substr(row.name.size() + 1)};
        }
    }
    return {rowNamed(argument), std::nullopt};
}

// The names of the rows that date the record, as a list: --runs、--audit、--since、--until.
std::string datingOptionNames() {
    // Built from the rows, so an option marked as dating the record joins the message by itself.
    std::string names;
    for (const OptionRow& row : kOptionRows) {
        if (row.dates) {
            names.append(names.empty() ? "" : std::string(kListSeparator))
                .append(asBytes(row.name));
        }
    }
    return names;
}

// The options given, in the order of the rows, and which of them is wrong beside which.
std::string pairError(const std::vector<const OptionRow*>& given) {
    // Tests each pair once and reports the first that fails, in the order of the rows and not as
    // typed: "--csv --runs" is told as --runs and --csv. An empty result means that all of them
    // may stand together.
    for (std::size_t one = 0; one < given.size(); ++one) {
        for (std::size_t other = one + 1; other < given.size(); ++other) {
            if (!mayStandTogether(*given[one], *given[other])) {
                std::string message(asBytes(given[one]->name));
                message.append(kAnd).append(asBytes(given[other]->name));
                return message.append(kCannotStandTogether);
            }
        }
    }
    return {};
}

// --utc or --max-gap with nothing dated: named beside the first other option given, or alone.
std::string datingError(const std::vector<const OptionRow*>& given) {
    // One dating option is enough for every option that needs one, whichever output is chosen.
    const bool dated = std::ranges::any_of(given, &OptionRow::dates);
    const auto needing = std::ranges::find_if(given, &OptionRow::needsDating);
    if (dated || needing == given.end()) {
        return {};
    }
    std::string rule(asBytes((*needing)->name));
    rule.append(kNeedsDating).append(datingOptionNames()).append(kNeedsDatingEnd);
    // `given` follows the rows, so the option named beside it is the first other one there, not
    // the first typed. For "--utc --pool" the message names --utc and --pool, with the rule in
    // brackets after it.
    const auto other =
        std::ranges::find_if(given, [&](const OptionRow* row) { return row != *needing; });
    if (other == given.end()) {
        return rule;
    }
    std::string message(asBytes((*needing)->name));
    message.append(kAnd).append(asBytes((*other)->name)).append(kCannotStandTogether);
    return message.append(kRuleOpens).append(rule).append(kRuleCloses);
}

// The output that the options given choose, and its runner: the report when none chooses one.
std::pair<Output, OutputRunner> outputOf(const std::vector<const OptionRow*>& given) {
    const auto chosen = [&](Option option) {
        return std::ranges::any_of(given,
                                   [&](const OptionRow* row) { return row->option == option; });
    };
    // The pairs come first because each half has an output of its own: with --pool and --csv the
    // loop below would stop at the row of --pool and never reach the CSV of the pool.
    for (const CombinedOutput& combined : kCombinedOutputs) {
        if (chosen(combined.first) && chosen(combined.second)) {
            return {combined.output, combined.runner};
        }
    }
    // Rows such as --run and --since have no output and are passed over. Once pairError has
    // passed, only the pairs above can bring two outputs together, so at most one row here has
    // one.
    for (const OptionRow* row : given) {
        if (row->output) {
            return {*row->output, row->runner};
        }
    }
    return {Output::Report, writeReport};
}

}  // namespace

// An empty usageError means success. Callers must look at it before the options, which may be
// filled only in part: an error in an argument returns at once, with the output not yet chosen.
ParsedOptions parseTallyOptions(const std::vector<std::u8string>& arguments,
                                const TimeReading& reading) {
    ParsedOptions parsed;
    TallyOptions& options = parsed.options;
    // The first argument that is exactly "--", or the end when there is none. Options and their
    // values are taken only from before it.
    const auto optionsEnd = std::ranges::find_if(arguments, [](const std::u8string& argument) {
        const OptionRow* row = rowNamed(argument);
        return row != nullptr && row->option == EndOfOptions;
    });
    // Asked about the program itself, it answers whatever else stands on the line.
    for (const Option answer : {Help, Version}) {
        // Searched before anything is parsed, so a mistake elsewhere cannot hide the answer, and
        // -h counts even where a value would stand, as in "--svg -h". Help is looked for first and
        // wins over --version.
        if (std::any_of(arguments.begin(), optionsEnd, [&](std::u8string_view argument) {
                const OptionRow* row = rowNamed(argument);
                return row != nullptr && row->option == answer;
            })) {
            // Both rows must have an output, which is dereferenced here. The other arguments stay
            // unread: no option is recorded as given and no record is named.
            options.output = *rowOf(answer).output;
            options.runner = rowOf(answer).runner;
            return parsed;
        }
    }
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        // Only the first "--" is dropped; a second one after it is the name of a record file.
        if (argument == optionsEnd) {
            continue;
        }
        // After "--" a name may start with "-" and is still a file.
        if (argument < optionsEnd && argument->starts_with(u8"-")) {
            const ValueArgument option = valueOptionOf(*argument);
            if (option.row == nullptr) {
                parsed.usageError = unknownOption(*argument);
                return parsed;
            }
            // A row with a value name must have a parser and the other way round: valueOptionOf
            // splits at "=" by the name, while the value is read here by the parser. With a name
            // alone, the value after "=" would be dropped in silence.
            if (option.row->parseValue != nullptr) {
                std::u8string_view value;
                if (option.inlineValue) {
                    // The next argument serves as the value unless it is "--", so "--svg --" lacks
                    // its file. Taking it moves the loop's own iterator on, which keeps the value
                    // from being read again as an option or a record.
                    value = *option.inlineValue;
                } else if (argument + 1 != arguments.end() && argument + 1 != optionsEnd) {
                    // The value may start with "-": --run -1, --svg -.
                    value = *++argument;
                } else {
                    parsed.usageError = needsValue(*option.row);
                    return parsed;
                }
                // The parser stores the value in the options itself and returns only the message,
                // empty when the value was good.
                parsed.usageError = option.row->parseValue(value, options, reading);
                if (!parsed.usageError.empty()) {
                    return parsed;
                }
            }
            // Recorded only once its value is read; the checks after the loop work from this set
            // alone.
            options.given.add(option.row->option);
            options.utc = options.utc || option.row->option == Utc;
            options.allPacks = options.allPacks || option.row->option == AllPacks;
            continue;
        }
        // Only an empty record name ends here. An empty value, as in --run "", has already gone to
        // its option's parser.
        if (argument->empty()) {
            parsed.usageError = std::string(kEmptyFileName);
            return parsed;
        }
        options.recordNames.push_back(*argument);
    }
    // Collected by going through the rows, so an option typed twice appears once, and the order is
    // the rows', on which the messages of the checks below depend.
    std::vector<const OptionRow*> given;
    for (const OptionRow& row : kOptionRows) {
        if (options.given.has(row.option) && !standsBesideAnything(row.option)) {
            given.push_back(&row);
        }
    }
    // From here on each check runs only while no error stands, so the user is told one mistake at
    // a time, a forbidden pair before the rest.
    parsed.usageError = pairError(given);
    if (parsed.usageError.empty()) {
        parsed.usageError = datingError(given);
    }
    // Equal ends pass; only a start later than the end is refused.
    if (parsed.usageError.empty() && options.since && options.until &&
        *options.since > *options.until) {
        parsed.usageError = std::string(kSinceAfterUntil);
    }
    // Only a second record is refused; with no record named the check passes.
    if (parsed.usageError.empty() && options.given.has(Svg) && options.recordNames.size() > 1) {
        parsed.usageError = std::string(kSvgTakesOneRecord);
    }
    // Set even when a usage error stands, so a chosen output does not mean that the options were
    // good.
    std::tie(options.output, options.runner) = outputOf(given);
    return parsed;
}

// Lists the rows in order by their first name, with the value's name, as " [--run N]"; the other
// name is left out.
std::string usageText() {
    std::string usage(kUsageStart);
    for (const OptionRow& row : kOptionRows) {
        if (row.option == Help) {
            continue;
        }
        usage.append(" [").append(asBytes(row.name));
        if (!row.valueName.empty()) {
            usage.append(" ").append(row.valueName);
        }
        usage += ']';
    }
    return usage.append(kUsageEnd);
}

namespace {

// The constants that the help states, as the code has them.
std::string withConstants(std::string_view help) {
    // Each placeholder found in the text is replaced by its value. One spelled otherwise than in
    // the list below stays in the help as written, without an error.
    struct Constant {
        std::string_view placeholder;
        std::string value;
    };
    const auto decimal = [](double value, int decimals) {
        std::string text;
        appendDecimal(text, value, decimals);
        return text;
    };
    // Written from the constants that the code itself judges by, so the help cannot fall behind
    // when one changes.
    const Constant constants[] = {
        {"{threshold}", decimal(kBiasedBelow, 3)},
        {"{range}", decimal(kCountRangeShare * 100, 1)},
        {"{default-gap}", std::to_string(kDefaultMaxGap)},
        {"{earliest}", std::string(asBytes(kEarliestDay))},
    };
    std::string out(help);
    for (const Constant& constant : constants) {
        // The search goes on behind the inserted value, so the text put in is not searched again
        // for the same placeholder, and the loop ends even if a value contained it.
        for (std::size_t at = out.find(constant.placeholder); at != std::string::npos;
             at = out.find(constant.placeholder, at + constant.value.size())) {
            out.replace(at, constant.placeholder.size(), constant.value);
        }
    }
    return out;
}

// Items joined by 、 after `lead`, then `end`, broken into lines that fit the help's column.
std::string wrappedList(std::string_view lead, const std::vector<std::string>& items,
                        std::string_view end) {
    // 94 - 2 - 20 = 72, the room to the right of the names.
    constexpr std::size_t kColumn = kHelpWidth - kHelpIndent - kHelpNameWidth;
    std::string lines(lead);
    // Where the current line begins in `lines`, so that its length is the difference of the two
    // sizes.
    std::size_t lineStart = 0;
    for (std::size_t item = 0; item < items.size(); ++item) {
        // The separator, or for the last item the end text, is measured with its item and so never
        // starts a line alone. With no items `end` is not written at all, so callers pass at least
        // one.
        const std::string piece =
            items[item] + std::string(item + 1 < items.size() ? kListSeparator : end);
        // Lengths are in bytes. On a line of 65 a piece of 7 still fits, as 72 is not over the
        // limit; a piece of 8 starts the next line.
        if (lines.size() - lineStart + piece.size() > kColumn) {
            lines += '\n';
            lineStart = lines.size();
        }
        lines += piece;
    }
    return lines + "\n";
}

// The options the row cannot stand beside, or the ones it needs, as lines of its help.
std::string rulesOf(const OptionRow& row) {
    if (standsBesideAnything(row.option)) {
        return {};
    }
    // The rows of --utc and --max-gap list all the other options that are checked, so they have
    // none to refuse; what they need is shown instead.
    if (row.needsDating) {
        std::vector<std::string> names;
        for (const OptionRow& other : kOptionRows) {
            if (other.dates) {
                names.emplace_back(asBytes(other.name));
            }
        }
        return wrappedList({}, names, kHelpNeedsDating);
    }
    // Uses the same test as pairError, so the help lists just what the parser refuses. For --since
    // that is --run alone.
    std::vector<std::string> refused;
    for (const OptionRow& other : kOptionRows) {
        if (&other != &row && !standsBesideAnything(other.option) &&
            !mayStandTogether(row, other)) {
            refused.emplace_back(asBytes(other.name));
        }
    }
    return refused.empty() ? std::string() : wrappedList({}, refused, kHelpCannotStandBeside);
}

}  // namespace

std::string helpText() {
    std::string help(kHelpHeading);
    for (const OptionRow& row : kOptionRows) {
        std::string names(asBytes(row.name));
        if (!row.otherName.empty()) {
            names.append(", ").append(asBytes(row.otherName));
        }
        if (!row.valueName.empty()) {
            names.append(" ").append(row.valueName);
        }
        help.append(kHelpIndent, ' ').append(names);
        // The minimum keeps the unsigned subtraction from wrapping round when the names are wider
        // than the column; such a row gets no padding.
        help.append(kHelpNameWidth - std::min(kHelpNameWidth, names.size()), ' ');
        // The rules follow the row's own text as further lines and are indented with it by the
        // loop below.
        const std::string lines = withConstants(row.help) + rulesOf(row);
        for (std::size_t start = 0; start < lines.size();) {
            // Every row's help must end with a line break. Without one, find gives npos, adding 1
            // wraps it to 0, and the loop would start over from the beginning without end.
            const std::size_t end = lines.find('\n', start) + 1;
            // The first line stands beside the names, already padded; the later ones are moved in
            // by 2 + 20 = 22 spaces to begin under it.
            if (start != 0) {
                help.append(kHelpIndent + kHelpNameWidth, ' ');
            }
            help.append(lines.substr(start, end - start));
            start = end;
        }
    }
    // The notes take the same placeholders as the rows.
    return help.append(withConstants(kHelpNotes));
}

}  // namespace karunemo::tally
