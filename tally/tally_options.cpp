#include "tally/tally_options.h"

#include <algorithm>
#include <cstddef>

#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"
#include "text/cp932_literal.h"

namespace karunemo::tally {

// clang-format off
const std::array<OptionRow, 8> kOptionRows = {{
    {u8"--runs", {}, {}, text::cp932<u8R"(起動（開封開始）ごとに一行ずつ、回の番号、始まる行、結果の行数、
終了（開封ここまで）の有無、開封したパックとその数（２×3　３×1）を
表示します。
)">, OptionRole::ChoosesOutput, Output::Runs},
    {u8"--run", {}, "N", text::cp932<u8R"(記録全体の代わりに N 回目の開封だけを数えます（表示、--counts、
--csv、--pool、見込み、偏りの判定のすべて）。N は 1 から数える番号か、
last（最後の回）、-1、-2…（最後から数えた回）です。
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
constexpr std::size_t kHelpNameWidth = 12;

// --runs lists the runs; the pool and the CSV are lists of cards, which it cannot stand beside.
constexpr bool listsRunsBeside(Output output) {
    return output == Output::Pool || output == Output::Csv;
}

std::string_view asBytes(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

bool isNamed(const OptionRow& row, std::u8string_view argument) {
    return argument == row.name || (!row.otherName.empty() && argument == row.otherName);
}

const OptionRow* rowNamed(std::u8string_view argument) {
    const auto row = std::ranges::find_if(
        kOptionRows, [&](const OptionRow& candidate) { return isNamed(candidate, argument); });
    return row == kOptionRows.end() ? nullptr : &*row;
}

bool choosesHelp(std::u8string_view argument) {
    const OptionRow* row = rowNamed(argument);
    return row != nullptr && row->role == OptionRole::ChoosesOutput && row->output == Output::Help;
}

std::string mistake(std::string_view what, std::u8string_view argument) {
    std::string message(what);
    appendShownArgument(message, argument);
    return message;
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

ParsedOptions parseTallyOptions(const std::vector<std::u8string>& arguments) {
    ParsedOptions parsed;
    TallyOptions& options = parsed.options;
    const auto optionsEnd = std::ranges::find_if(arguments, [](const std::u8string& argument) {
        const OptionRow* row = rowNamed(argument);
        return row != nullptr && row->role == OptionRole::EndsOptions;
    });
    if (std::any_of(arguments.begin(), optionsEnd, choosesHelp)) {
        options.output = Output::Help;
        return parsed;
    }
    bool listsRuns = false;
    bool besideRuns = false;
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
            switch (option.row->role) {
                case OptionRole::ChoosesOutput:
                    listsRuns = listsRuns || option.row->output == Output::Runs;
                    besideRuns = besideRuns || listsRunsBeside(option.row->output);
                    options.output = std::min(options.output, option.row->output);
                    continue;
                case OptionRole::SelectsRun: {
                    std::u8string_view value;
                    if (option.inlineValue) {
                        value = *option.inlineValue;
                    } else if (argument + 1 != arguments.end() && argument + 1 != optionsEnd) {
                        // The value may start with "-": --run -1.
                        value = *++argument;
                    } else {
                        parsed.usageError = std::string(kRunNeedsValue);
                        return parsed;
                    }
                    options.run = parseRunChoice(value);
                    options.runValue = value;
                    if (!options.run) {
                        parsed.usageError = mistake(kBadRun, value);
                        return parsed;
                    }
                    continue;
                }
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
    if (listsRuns && besideRuns) {
        parsed.usageError = std::string(kRunsWithOtherList);
    }
    return parsed;
}

std::string usageText() {
    std::string usage(kUsageStart);
    for (const OptionRow& row : kOptionRows) {
        if (row.role == OptionRole::ChoosesOutput && row.output == Output::Help) {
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
