// The texts karunemo-tally shows, in code page 932 like karunemo's own.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::tally {

// Holds the Japanese wording as compile-time constants, written as UTF-8 literals and passed
// through text::cp932, while the two CSV constants stay UTF-8. Several are fragments that are
// joined around a name or number, so their leading spaces, closing colons and line feeds are part
// of the layout. Those with %d take one number each, which static_asserts check during the build.
inline constexpr std::string_view kProgramName = "karunemo-tally";

// clang-format off
inline constexpr std::string_view kHelp = text::cp932<u8R"(使い方：karunemo-tally [--counts] [--csv] [--version] [記録ファイル]

カルネモの記録（シールド開封結果.txt）を読んで、パックごとに持っているカードの種類と
まだ持っていないカード、起動と終了の回数を表示します。記録ファイルを指定しないときは、
作業ディレクトリのシールド開封結果.txt を読みます。

  --counts    カードごとの枚数を、抽選の確率から見込まれる枚数（期待値）と並べて
              スロットごとに表示します。引いた結果が偏っていないか確かめられます。
  --csv       表示の代わりに、カードごとに一行（パック、スロット、番号、名前、枚数、
              期待値）の CSV を BOM 付き UTF-8 で標準出力に書きます。
              例：karunemo-tally --csv > 集計.csv
  --version   版（バージョン）を表示します。
  -h, --help  この説明を表示します。

所持の数え方：同じ名前のカードは、どのパックから出ても一枚と数えます（クリッターは
パック３と４の両方に入っています）。枚数と期待値は、記録の並び（一パック五行、
スロット順）からどのパックのカードかを決めて数えます。

終了コード：0 成功、1 記録ファイルを読めない、2 使い方の誤り
)">;
// clang-format on

inline constexpr std::string_view kUsage = text::cp932<
    u8"使い方：karunemo-tally [--counts] [--csv] [--version] [記録ファイル]"
    u8"（詳しくは --help）\n">;
inline constexpr std::string_view kUnknownOption = text::cp932<u8"不明なオプションです：">;
// Ends in a colon with no line feed, so that the offending argument can follow it.
inline constexpr std::string_view kTooManyFiles =
    text::cp932<u8"記録ファイルは一つだけ指定してください：">;
// Starts with a space and ends in a colon, to stand between a file's name and the reason.
inline constexpr std::string_view kCannotRead = text::cp932<u8" を読めません：">;
// Shown before waiting when the program's console window would close as it ends.
inline constexpr std::string_view kPressEnterToClose =
    text::cp932<u8"\nEnter キーを押すと閉じます。">;

inline constexpr std::string_view kHeading = text::cp932<u8"記録：">;
inline constexpr std::string_view kRunsStarted = text::cp932<u8"起動（開封開始）：%d回\n">;
inline constexpr std::string_view kRunsEnded = text::cp932<u8"終了（開封ここまで）：%d回\n">;
inline constexpr std::string_view kResultLines = text::cp932<u8"結果の行：%d行\n">;
inline constexpr std::string_view kUnknownLines = text::cp932<u8"不明な行：%d行\n">;
inline constexpr std::string_view kUnknownLineNumber = text::cp932<u8"  %d行目：">;
inline constexpr std::string_view kMoreUnknownLines = text::cp932<u8"  ……ほか%d行\n">;

// A text that fails this check stops the build; one added with a %d is checked only once it is
// listed here.
static_assert(text::hasOnePlaceholder(kRunsStarted) && text::hasOnePlaceholder(kRunsEnded) &&
              text::hasOnePlaceholder(kResultLines) && text::hasOnePlaceholder(kUnknownLines) &&
              text::hasOnePlaceholder(kUnknownLineNumber) &&
              text::hasOnePlaceholder(kMoreUnknownLines));

// This and the next two each take one number, and only kPercent ends the line: 12 and 40 give "所持
// 12／40種". The full-width ％ is not the ASCII character that starts a placeholder, so it needs no
// doubling.
inline constexpr std::string_view kOwned = text::cp932<u8"  所持 %d">;
inline constexpr std::string_view kKindsInAll = text::cp932<u8"／%d種  ">;
inline constexpr std::string_view kPercent = text::cp932<u8"  %d％\n">;
inline constexpr std::string_view kBarFilled = text::cp932<u8"■">;
inline constexpr std::string_view kBarEmpty = text::cp932<u8"□">;
// Each cell stands for 5 percent; at two bytes a cell, the bar is 40 bytes wide in code page 932.
inline constexpr int kBarCells = 20;
inline constexpr std::string_view kComplete = text::cp932<u8"  コンプリート！\n">;
inline constexpr std::string_view kMissing = text::cp932<u8"  まだ持っていないカード：%d種\n">;
inline constexpr std::string_view kNumberRangeSeparator = ", ";
// The full-width tilde U+FF5E, which code page 932 can encode; the similar wave dash U+301C has no
// place in it.
inline constexpr std::string_view kNumberRangeDash = text::cp932<u8"～">;

static_assert(text::hasOnePlaceholder(kOwned) && text::hasOnePlaceholder(kKindsInAll) &&
              text::hasOnePlaceholder(kPercent) && text::hasOnePlaceholder(kMissing));

inline constexpr std::string_view kCountsHeading =
    text::cp932<u8"  枚数（期待値は抽選の確率から見込まれる枚数）：\n">;
// Opens with a colon so that it can follow a slot's name, as in "スロット１：抽選12回".
inline constexpr std::string_view kSlotDraws = text::cp932<u8"：抽選%d回\n">;
static_assert(text::hasOnePlaceholder(kSlotDraws));
// Column heads of the counts; cells are padded by bytes, which in code page 932 is also the width
// a console gives them.
inline constexpr std::string_view kEntryColumn = text::cp932<u8"番号">;
inline constexpr std::string_view kCountColumn = text::cp932<u8"枚数">;
inline constexpr std::string_view kExpectedColumn = text::cp932<u8"期待値">;
inline constexpr std::string_view kNameColumn = text::cp932<u8"カード">;
inline constexpr std::size_t kIndent = 4;
inline constexpr std::size_t kEntryWidth = 8;
inline constexpr std::size_t kCountWidth = 10;
// Widths are in bytes: 期待値 takes six, leaving four of padding.
inline constexpr std::size_t kExpectedWidth = 10;

// Indexed from zero, so slot 1 is element 0. Dropping an initializer would still compile and leave
// an empty last name.
inline constexpr std::array<std::string_view, 5> kSlotNames = {
    text::cp932<u8"スロット１">, text::cp932<u8"スロット２">, text::cp932<u8"スロット３">,
    text::cp932<u8"スロット４">, text::cp932<u8"スロット５">,
};

// The CSV is UTF-8 with a byte-order mark, which is what makes a spreadsheet in a Japanese locale
// read it as UTF-8 rather than as code page 932.
inline constexpr std::u8string_view kCsvByteOrderMark = u8"\uFEFF";
// Six columns, whose order the rows must follow, ended by CR LF.
inline constexpr std::u8string_view kCsvHeader = u8"パック,スロット,番号,名前,枚数,期待値\r\n";

}  // namespace karunemo::tally
