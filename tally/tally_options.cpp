#include "tally/tally_options.h"

#include <algorithm>
#include <cstddef>

#include "tally/report/dating_texts.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"
#include "tally/time/time_argument.h"
#include "text/cp932_literal.h"
#include "text/utf8_bytes.h"

namespace karunemo::tally {

// clang-format off
const std::array<OptionRow, 15> kOptionRows = {{
    {u8"--runs", {}, {}, text::cp932<u8R"(起動（開封開始）ごとに一行ずつ、回の番号、始まる行、結果の行数、
終了（開封ここまで）の有無、開封したパックとその数（２×3　３×1）を
表示し、その下に最初と最後のパックを開封した時刻か、時刻がない理由を
表示します。
)">, OptionRole::ChoosesOutput, Output::Runs},
    {u8"--run", {}, "N", text::cp932<u8R"(記録全体の代わりに N 回目の開封だけを数えます（表示、--counts、
--csv、--pool、--chart、--svg、見込み、偏りの判定のすべて）。N は 1 から
数える番号か、last（最後の回）、-1、-2…（最後から数えた回）です。
)">, OptionRole::SelectsRun, Output::Report},
    {u8"--pool", {}, {}, text::cp932<u8R"(開封したカードを「枚数 名前」の行で、パックの名前の下にスロット順に
書きます（デッキ作りの道具に読み込める形）。--csv と一緒なら CSV です。
)">, OptionRole::ChoosesOutput, Output::Pool},
    {u8"--counts", {}, {}, text::cp932<u8R"(カードごとの枚数を、抽選の確率から見込まれる枚数（期待値）と並べて
スロットごとに表示し、スロットごとに偏りを判定します（ピアソンの
カイ二乗検定。p値が 0.001 未満なら「偏りがあります」）。
)">, OptionRole::ChoosesOutput, Output::ReportWithCounts},
    {u8"--csv", {}, {}, text::cp932<u8R"(表示の代わりに、カードごとに一行（パック、スロット、番号、名前、枚数、
期待値）の CSV を BOM 付き UTF-8 で標準出力に書きます。
例：karunemo-tally --csv > 集計.csv
)">, OptionRole::ChoosesOutput, Output::Csv},
    {u8"--chart", {}, {}, text::cp932<u8R"(表示の代わりに、開封したパックごとに、持っている種類（縦）と開封した
パック数（横）のグラフを描きます。あなたの集まり方（#）、抽選の確率から
見込まれる種類（*）、10～90 %の人が入る帯（:）と、あなたが帯のどこに
いるか。幅は端末の幅か COLUMNS、どちらもなければ 80 桁です。
--run と一緒に使えます。--svg、--audit、--csv、--pool、--runs、--counts
とは使えません。
)">, OptionRole::ChoosesOutput, Output::Chart},
    {u8"--svg", {}, "FILE", text::cp932<u8R"(表示の代わりに、--chart と同じグラフと、カードごとの枚数・期待値・
99.9 %が入る範囲（二項分布）、スロットごとの偏りの判定を SVG の図にして
FILE に書きます（- なら標準出力）。
--run と一緒に使えます。--chart、--audit、--csv、--pool、--runs、--counts
とは使えません。
)">, OptionRole::WritesFile, Output::Svg},
    {u8"--audit", {}, {}, text::cp932<u8R"(表示の代わりに、パックごとに開封した時刻と前のパックからの間隔、
どの時刻の抽選とも合わないパック（行で）、時刻の順が合わない回、
調べきれなかった回、カルネモが書かない行、回ごとの検査の強さを示し、
記録がカルネモで作られたものでありうるかを判定します（下の「時刻の
求め方」）。カルネモが書かない行がなく、選んだ回がどれもパックがないか、
時刻が決まったか、時刻は決まらなくても説明できるときだけ通ります。
終了コードは 0 通る、1 通らない（調べきれなかった回があるときも）、
2 使い方の誤りや読めない記録。--csv と一緒ならパックごとに一行（回、行、
パック、時刻、判定）の CSV です。
)">, OptionRole::ChoosesOutput, Output::Audit},
    {u8"--since", {}, "TIME", text::cp932<u8R"(この時刻かそれより後に開封した回だけを選びます（下の「回の選び方」）。
TIME は YYYY-MM-DD（その日全体）か YYYY-MM-DDTHH:MM[:SS]（秒を省くと
その一分全体）、末尾に Z（UTC）か ±HH:MM がなければ地方時です。
)">, OptionRole::SetsSince, Output::Report},
    {u8"--until", {}, "TIME", text::cp932<u8R"(この時刻かそれより前に開封した回だけを選びます。--since も --until も、
時刻を探す範囲は変えません。
)">, OptionRole::SetsUntil, Output::Report},
    {u8"--max-gap", {}, "SECONDS", text::cp932<u8R"(一回の開封の中のパックとパックの間隔の上限（秒）。既定は 3600。
--audit は、上限がもっと長ければ合うパックに
「--max-gap N なら合います」と示します。
)">, OptionRole::SetsMaxGap, Output::Report},
    {u8"--utc", {}, {}, text::cp932<u8R"(時刻を地方時ではなく UTC で表示します。
)">, OptionRole::ShowsUtc, Output::Report},
    {u8"--version", {}, {}, text::cp932<u8R"(版（バージョン）を表示します。
)">, OptionRole::ChoosesOutput, Output::Version},
    {u8"-h", u8"--help", {}, text::cp932<u8R"(この説明を表示します。
)">, OptionRole::ChoosesOutput, Output::Help},
    {u8"--", {}, {}, text::cp932<u8R"(これより後はオプションではなく記録ファイルの名前です。
)">, OptionRole::EndsOptions, Output::Report},
}};
// clang-format on

namespace {

// The help's option column: two spaces, the names and value, padded to this.
constexpr std::size_t kHelpIndent = 2;
constexpr std::size_t kHelpNameWidth = 20;

// --runs lists the runs; the pool and the CSV are lists of cards, which it cannot stand beside.
constexpr bool listsRunsBeside(Output output) {
    return output == Output::Pool || output == Output::Csv;
}

// --counts adds to the report, which the runs, the pool, the CSV and the pictures each replace.
constexpr bool countsBeside(Output output) {
    return output == Output::Runs || output == Output::Pool || output == Output::Csv ||
           output == Output::Chart || output == Output::Svg || output == Output::Audit;
}

// A picture stands alone: beside another picture or a list, one of them would be lost.
constexpr bool isPicture(Output output) {
    return output == Output::Chart || output == Output::Svg;
}
constexpr bool isList(Output output) {
    return output == Output::Runs || listsRunsBeside(output);
}

bool isNamed(const OptionRow& row, std::u8string_view argument) {
    return argument == row.name || (!row.otherName.empty() && argument == row.otherName);
}

const OptionRow* rowNamed(std::u8string_view argument) {
    const auto row = std::ranges::find_if(
        kOptionRows, [&](const OptionRow& candidate) { return isNamed(candidate, argument); });
    return row == kOptionRows.end() ? nullptr : &*row;
}

bool chooses(std::u8string_view argument, Output output) {
    const OptionRow* row = rowNamed(argument);
    return row != nullptr && row->role == OptionRole::ChoosesOutput && row->output == output;
}

std::string mistake(std::string_view what, std::u8string_view argument) {
    std::string message(what);
    appendShownArgument(message, argument);
    return message;
}

std::string needsValue(std::u8string_view name) {
    std::string message;
    appendShownArgument(message, name);
    return message.append(kNeedsValue);
}

std::string missingValue(const OptionRow& row) {
    switch (row.role) {
        case OptionRole::SelectsRun:
            return std::string(kRunNeedsValue);
        case OptionRole::WritesFile:
            return std::string(kSvgNeedsFile);
        default:
            return needsValue(row.name);
    }
}

// A whole number of seconds from 1 to 2^32 - 1, in plain decimal.
std::optional<std::uint32_t> parseSeconds(std::u8string_view text) {
    std::uint64_t seconds = 0;
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    for (const char8_t digit : text) {
        if (digit < u8'0' || digit > u8'9') {
            return std::nullopt;
        }
        seconds = seconds * 10 + static_cast<std::uint64_t>(digit - u8'0');
    }
    if (seconds == 0 || seconds > static_cast<std::uint64_t>(kLastSeed)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(seconds);
}

// An option with a value takes it after "=" or as the next argument.
struct ValueArgument {
    const OptionRow* row;
    std::optional<std::u8string_view> inlineValue;
};

ValueArgument valueOptionOf(std::u8string_view argument) {
    for (const OptionRow& row : kOptionRows) {
        if (!row.valueName.empty() && argument.starts_with(row.name) &&
            argument.substr(row.name.size()).starts_with(u8'=')) {
            return {&row, argument.substr(row.name.size() + 1)};
        }
    }
    return {rowNamed(argument), std::nullopt};
}

}  // namespace

ParsedOptions parseTallyOptions(const std::vector<std::u8string>& arguments,
                                const UtcOffsetAt& localOffsetAt) {
    ParsedOptions parsed;
    TallyOptions& options = parsed.options;
    const auto optionsEnd = std::ranges::find_if(arguments, [](const std::u8string& argument) {
        const OptionRow* row = rowNamed(argument);
        return row != nullptr && row->role == OptionRole::EndsOptions;
    });
    // Asked about the program itself, it answers whatever else stands on the line.
    for (const Output answer : {Output::Help, Output::Version}) {
        if (std::any_of(arguments.begin(), optionsEnd,
                        [&](std::u8string_view argument) { return chooses(argument, answer); })) {
            options.output = answer;
            return parsed;
        }
    }
    bool listsRuns = false;
    bool besideRuns = false;
    bool withCounts = false;
    bool pool = false;
    bool csv = false;
    // The first option that --counts cannot stand beside, as it was given.
    std::u8string_view besideCounts;
    // The pictures chosen, and whether a list or the audit was too.
    std::optional<Output> picture;
    bool pictureBesideOther = false;
    bool listChosen = false;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (argument == optionsEnd) {
            continue;
        }
        if (argument < optionsEnd && argument->starts_with(u8"-")) {
            const ValueArgument option = valueOptionOf(*argument);
            if (option.row == nullptr) {
                parsed.usageError = mistake(kUnknownOption, *argument);
                return parsed;
            }
            // The option as it was given, before its value is taken.
            const std::u8string_view given = *argument;
            std::u8string_view value;
            if (!option.row->valueName.empty()) {
                if (option.inlineValue) {
                    value = *option.inlineValue;
                } else if (argument + 1 != arguments.end() && argument + 1 != optionsEnd) {
                    // The value may start with "-": --run -1, --svg -.
                    value = *++argument;
                } else {
                    parsed.usageError = missingValue(*option.row);
                    return parsed;
                }
            }
            const Output output = option.row->output;
            switch (option.row->role) {
                case OptionRole::WritesFile:
                    if (value.empty()) {
                        parsed.usageError = std::string(kSvgNeedsFile);
                        return parsed;
                    }
                    options.pictureFile = value;
                    [[fallthrough]];
                case OptionRole::ChoosesOutput:
                    listsRuns = listsRuns || output == Output::Runs;
                    besideRuns = besideRuns || listsRunsBeside(output);
                    withCounts = withCounts || output == Output::ReportWithCounts;
                    pool = pool || output == Output::Pool;
                    csv = csv || output == Output::Csv;
                    if (besideCounts.empty() && countsBeside(output)) {
                        besideCounts = given;
                    }
                    listChosen = listChosen || isList(output) || output == Output::Audit;
                    if (isPicture(output)) {
                        pictureBesideOther = pictureBesideOther || (picture && *picture != output);
                        picture = output;
                    }
                    options.output = std::min(options.output, output);
                    continue;
                case OptionRole::SelectsRun:
                    options.run = parseRunChoice(value);
                    options.runValue = value;
                    if (!options.run) {
                        parsed.usageError = mistake(kBadRun, value);
                        return parsed;
                    }
                    continue;
                case OptionRole::SetsSince:
                case OptionRole::SetsUntil: {
                    const bool since = option.row->role == OptionRole::SetsSince;
                    const std::optional<std::int64_t> seconds = parseTimeArgument(
                        value, since ? TimeEnd::First : TimeEnd::Last, localOffsetAt);
                    if (!seconds) {
                        parsed.usageError = mistake(kBadTime, value);
                        return parsed;
                    }
                    if (*seconds < 0 || *seconds > kLastSeed) {
                        parsed.usageError = mistake(kTimeOutOfSeeds, value);
                        return parsed;
                    }
                    (since ? options.since : options.until) = *seconds;
                    continue;
                }
                case OptionRole::SetsMaxGap: {
                    const std::optional<std::uint32_t> gap = parseSeconds(value);
                    if (!gap) {
                        parsed.usageError = mistake(kBadMaxGap, value);
                        return parsed;
                    }
                    options.maxGap = *gap;
                    continue;
                }
                case OptionRole::ShowsUtc:
                    options.utc = true;
                    continue;
                case OptionRole::EndsOptions:
                    continue;
            }
        }
        if (!options.recordName.empty()) {
            // A name once kept is never empty: an empty one is refused below.
            parsed.usageError = mistake(kTooManyFiles, *argument);
            return parsed;
        }
        if (argument->empty()) {
            parsed.usageError = std::string(kEmptyFileName);
            return parsed;
        }
        options.recordName = *argument;
    }
    if (listsRuns && besideRuns && options.output != Output::Audit) {
        parsed.usageError = std::string(kRunsWithOtherList);
    } else if (picture && (pictureBesideOther || listChosen)) {
        parsed.usageError = std::string(kPictureWithOtherOutput);
    } else if (withCounts && !besideCounts.empty()) {
        parsed.usageError = mistake(kCountsWith, besideCounts).append(kCountsWithEnd);
    } else if (pool && csv && options.output == Output::Csv) {
        options.output = Output::PoolCsv;
    }
    if (options.since && options.until && *options.since > *options.until) {
        parsed.usageError = std::string(kSinceAfterUntil);
    }
    options.auditAsCsv = options.output == Output::Audit && csv;
    return parsed;
}

std::string usageText() {
    std::string usage(kUsageStart);
    for (const OptionRow& row : kOptionRows) {
        if (row.role == OptionRole::ChoosesOutput && row.output == Output::Help) {
            continue;
        }
        usage.append(" [").append(text::asBytes(row.name));
        if (!row.valueName.empty()) {
            usage.append(" ").append(row.valueName);
        }
        usage += ']';
    }
    return usage.append(kUsageEnd);
}

std::string helpText() {
    std::string help(kHelpHeading);
    for (const OptionRow& row : kOptionRows) {
        std::string names(text::asBytes(row.name));
        if (!row.otherName.empty()) {
            names.append(", ").append(text::asBytes(row.otherName));
        }
        if (!row.valueName.empty()) {
            names.append(" ").append(row.valueName);
        }
        help.append(kHelpIndent, ' ').append(names);
        help.append(kHelpNameWidth - std::min(kHelpNameWidth, names.size()), ' ');
        for (std::size_t start = 0; start < row.help.size();) {
            const std::size_t end = row.help.find('\n', start) + 1;
            if (start != 0) {
                help.append(kHelpIndent + kHelpNameWidth, ' ');
            }
            help.append(row.help.substr(start, end - start));
            start = end;
        }
    }
    return help.append(kHelpNotes);
}

}  // namespace karunemo::tally
