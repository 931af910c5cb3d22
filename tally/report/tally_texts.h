// The texts karunemo-tally shows, in code page 932 like karunemo's own.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "packs/pack_spec.h"
#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::tally {

inline constexpr std::string_view kProgramName = "karunemo-tally";

// --help: this heading, each option's lines (from the options' table), then the notes.
// clang-format off
inline constexpr std::string_view kHelpHeading = text::cp932<u8R"(使い方：karunemo-tally [オプション] [--] [記録ファイル...]

カルネモの記録（シールド開封結果.txt）を読んで、パックごとに持っているカードの種類と
まだ持っていないカード、全種類がそろうまでの見込み、起動と終了の回数を表示します。
記録ファイルを指定しないときは、作業ディレクトリのシールド開封結果.txt を読みます。
記録ファイルをいくつも指定すると、指定した順に一つずつ読み、それぞれの出力を、記録の
名前の行から始めて続けて書きます。回の選び方（--run、--since、--until）は記録ごとに
当てはめます。読めない記録や選んだ回のない記録はその場で標準エラー出力に示し、残りも
読みます。

)">;
inline constexpr std::string_view kHelpNotes = text::cp932<u8R"(
所持の数え方：同じ名前のカードは、どのパックから出ても一枚と数えます（クリッターは
パック３と４の両方に入っています）。枚数と期待値は、記録の並び（一パック五行、
スロット順）からどのパックのカードかを決めて数えます。記録は Shift_JIS（CP932）でも、
エディタで保存し直した UTF-8（BOM の有無、改行 LF・CR・CR CR LF）や UTF-16（BOM 付き、
メモ帳の「Unicode」）でも読めます。

全種類がそろうまでの見込みの前提：各スロットは、乱数の 32768 通りの値のうち番号ごとに
決まった数（番号の数で割り切れない余りの分だけ若い番号が一つ多い）で一枚を選びます。
スロットどうしは独立で、パックごとの乱数の種は一様にばらばらとみなします。同じ名前が
スロットに二つあれば、二つ分の確率の一種類です（精神操作）。どのパックから出たカードも
持っているものと数えます。続けて開封したパックは種が一秒ずつしか違わず、この前提から
外れます（README を見てください）。

時刻の求め方：パックはどれも時計の秒を種にした抽選で引かれるので、カードからそれを
引けた秒がわかります。一回の開封のパックは順に、前のパックの一秒以上後で --max-gap
以内、開封の回も記録の順に前の回より後として、{earliest} から記録ファイルの更新時刻の
一分後まで（パイプから読むときは現在まで）の秒の並びを求めます。更新時刻より後で現在
より前にしか合わない回はそこに置き、更新時刻がパックより前だと示します。合う並びが
複数あるときは、並びの重み（パックの間隔の秒数の自然対数の和）が最も軽いものを選び
ます。記録の最後のパック（どの回にあっても。その後のパックのない回は数えません）から
記録ファイルの更新時刻までも、間隔の一つとして重みに数えます。カルネモは終わるときに
開封ここまでを書くので、最後のパックはふつう更新時刻の数秒か数分前です。パイプから
読む記録にはこの間隔はありません。回の時間の中だけで違う並びは一つの置き場所と数え、
最も軽い置き場所がほかのどれより ln 1000（約 6.9）以上軽ければその時刻とし、そう
でなければ「パックが少なくて決まらない」として軽いほうから五つまでの候補と数を示し
ます。パック３だけの回は何年も離れた時刻にも合います。前の回が開封ここまでを書く前に
次の回の開封開始がある（カルネモを二つ同時に開いていた）ときだけ、同じ秒のパックを
二つの窓のものとみなします。そうでなければ、前のパックをそのまま繰り返したパックは
説明できません。通ることは記録がカルネモで作られたものでありうるということで、そう
だという証明ではありません。

回の選び方（--since、--until）：回の時間は、時刻が決まった回なら最初と最後のパックの
秒、決まらなくても説明できる回なら置き場所のうち最も早い最初の秒から最も遅い最後の秒
まで（前後の回と更新時刻で狭めて）です。順が合わない回、説明できない回、調べきれ
なかった回には回の時間がありません。回の時間がすべて --since から --until までの中に
ある回を選び、すべて外にある回は選びません。どちらでもない回も選ばず「範囲の内外が
決まらない回：N回」と数え、--audit はそう印を付けて示します。時刻はいつも記録全体で
求めるので、順はすべての回と比べます。判定と終了コードは選んだ回だけで決めます。
--since も --until も指定しなければ、すべての回を選びます。

表示は環境（ロケール）の文字コードで書きます（Shift_JIS のロケールなら CP932、
ほかは UTF-8）。CSV はいつも BOM 付き UTF-8 です。

終了コード：0 成功、1 記録ファイルを読めない・標準出力に書けない、2 使い方の誤り
（ない回を --run で指定したときも）。--audit では 0 どのパックも説明できる、1 できない
（調べきれなかった回があるときも）、2 使い方の誤り・記録ファイルを読めない・標準出力に
書けない。--deck では 0 すべて足りる、1 足りないカードかどのパックにもない名前がある、
2 使い方の誤り・デッキや記録のファイルを読めない・標準出力に書けない。記録ファイルをいくつも
指定したときは、記録ごとの終了コードのうち最も大きいものです
)">;
// clang-format on

// The usage line: this, each option but help in brackets, then its end.
inline constexpr std::string_view kUsageStart = text::cp932<u8"使い方：karunemo-tally">;
inline constexpr std::string_view kUsageEnd =
    text::cp932<u8" [記録ファイル...]（詳しくは --help）\n">;
inline constexpr std::string_view kUnknownOption = text::cp932<u8"不明なオプションです：">;
// Around the known option that an unknown one is likely a slip for.
inline constexpr std::string_view kMeantOpens = text::cp932<u8"（">;
inline constexpr std::string_view kMeantCloses = text::cp932<u8" のことですか）">;
inline constexpr std::string_view kCannotRead = text::cp932<u8" を読めません：">;
// After the reason that the record under its usual name is not there: the folder searched, then
// what to do.
inline constexpr std::string_view kFolderSearched = text::cp932<u8"（探したフォルダー：">;
inline constexpr std::string_view kWhenThereIsNoRecord =
    text::cp932<u8"。カルネモでパックを開封してから使うか、記録ファイルの名前を指定してください）">;
// Shown before waiting when the program's console window would close as it ends.
inline constexpr std::string_view kPressEnterToClose =
    text::cp932<u8"\nEnter キーを押すと閉じます。">;

inline constexpr text::NumberFormat kRunsStarted = text::cp932<u8"起動（開封開始）：%d回\n">;
inline constexpr text::NumberFormat kRunsEnded = text::cp932<u8"終了（開封ここまで）：%d回\n">;
inline constexpr text::NumberFormat kResultLines = text::cp932<u8"結果の行：%d行\n">;
inline constexpr text::NumberFormat kUnknownLines = text::cp932<u8"不明な行：%d行\n">;
inline constexpr text::NumberFormat kUnknownLineNumber = text::cp932<u8"  %d行目：">;
inline constexpr text::NumberFormat kMoreUnknownLines = text::cp932<u8"  ……ほか%d行\n">;

inline constexpr text::NumberFormat kOwned = text::cp932<u8"  所持 %d">;
inline constexpr text::NumberFormat kKindsInAll = text::cp932<u8"／%d種  ">;
inline constexpr text::NumberFormat kPercent = text::cp932<u8"  %d％\n">;
inline constexpr std::string_view kBarFilled = text::cp932<u8"■">;
inline constexpr std::string_view kBarEmpty = text::cp932<u8"□">;
inline constexpr int kBarCells = 20;
inline constexpr std::string_view kComplete = text::cp932<u8"  コンプリート！\n">;
inline constexpr text::NumberFormat kMissing = text::cp932<u8"  まだ持っていないカード：%d種\n">;
inline constexpr std::string_view kNumberRangeSeparator = ", ";
inline constexpr std::string_view kNumberRangeDash = text::cp932<u8"～">;

// The first pack's counts heading says what the expected counts are; the later ones do not.
inline constexpr std::string_view kCountsHeadingExplained =
    text::cp932<u8"  枚数（期待値は抽選の確率から見込まれる枚数）：\n">;
inline constexpr std::string_view kCountsHeading = text::cp932<u8"  枚数：\n">;
inline constexpr text::NumberFormat kSlotDraws = text::cp932<u8"：抽選%d回\n">;
// Column heads of the counts; cells are padded by bytes, which in code page 932 is also the width
// a console gives them.
inline constexpr std::string_view kEntryColumn = text::cp932<u8"番号">;
inline constexpr std::string_view kCountColumn = text::cp932<u8"枚数">;
inline constexpr std::string_view kExpectedColumn = text::cp932<u8"期待値">;
inline constexpr std::string_view kNameColumn = text::cp932<u8"カード">;
inline constexpr std::size_t kIndent = 4;
inline constexpr std::size_t kEntryWidth = 8;
inline constexpr std::size_t kCountWidth = 10;
inline constexpr std::size_t kExpectedWidth = 10;

inline constexpr std::array<std::string_view, packs::kSlotsPerPack> kSlotNames = {
    text::cp932<u8"スロット１">, text::cp932<u8"スロット２">, text::cp932<u8"スロット３">,
    text::cp932<u8"スロット４">, text::cp932<u8"スロット５">,
};

inline constexpr std::u8string_view kCsvHeader = u8"パック,スロット,番号,名前,枚数,期待値\r\n";
// The CSVs' first column when several records are named: the record each row is of.
inline constexpr std::u8string_view kCsvRecordColumn = u8"記録,";

// Before the pool's cover, which makes it a comment line for a deck tool.
inline constexpr std::string_view kPoolComment = "# ";
// --missing when every pack opened is complete, or none was opened; and its CSV's header.
inline constexpr std::string_view kNothingMissing = text::cp932<u8"足りないカードはありません\n">;
inline constexpr std::u8string_view kMissingCsvHeader = u8"パック,スロット,番号,名前\r\n";
// --pool of a selection that holds no card.
inline constexpr std::string_view kEmptyPool = text::cp932<u8"開封したカードはありません\n">;

}  // namespace karunemo::tally

namespace karunemo::tally {

// The runs: --runs and --run.
inline constexpr std::string_view kRunsHeading =
    text::cp932<u8"    回  開始行  結果の行  終了  開封したパック\n">;
inline constexpr std::size_t kRunNumberWidth = 6;
inline constexpr std::size_t kRunStartWidth = 8;
inline constexpr std::size_t kRunResultsWidth = 10;
inline constexpr std::string_view kRunEnded = text::cp932<u8"  あり">;
inline constexpr std::string_view kRunNotEnded = text::cp932<u8"  なし">;
inline constexpr std::string_view kPacksTimes = text::cp932<u8"×">;
inline constexpr std::string_view kPacksSeparator = text::cp932<u8"　">;
inline constexpr std::string_view kNoPacks = text::cp932<u8"（なし）">;
inline constexpr text::NumberFormat kLinesBeforeFirstRun =
    text::cp932<u8"最初の開封開始より前の行：%d行（どの回にも入りません）\n">;
inline constexpr text::NumberFormat kSelectedRun = text::cp932<u8"%d回目の開封：">;
inline constexpr text::NumberFormat kSelectedRunStart = text::cp932<u8"%d行目から\n">;
inline constexpr text::NumberFormat kUtf8Lines = text::cp932<u8"UTF-8 の行：%d行\n">;
inline constexpr text::NumberFormat kUtf16Lines = text::cp932<u8"UTF-16 の行：%d行\n">;
inline constexpr std::string_view kBadRun =
    text::cp932<u8"--run には回の番号（1から）、last、-1、-2…を指定してください：">;
inline constexpr std::string_view kNoSuchRun = text::cp932<u8"その回の開封はありません：--run ">;
inline constexpr text::NumberFormat kRunsInRecord = text::cp932<u8"（記録にある開封は%d回です）">;
inline constexpr text::NumberFormat kRunsWithPacksInRecord =
    text::cp932<u8"（パックを開封した回は%d回です）">;
inline constexpr std::string_view kRunNeedsValue =
    text::cp932<u8"--run の後に回の番号（1から）、last、-1、-2…を指定してください">;
inline constexpr std::string_view kEmptyFileName = text::cp932<u8"記録ファイルの名前が空です">;
// Options that cannot stand together, and the options that --utc and --max-gap need.
inline constexpr std::string_view kListSeparator = text::cp932<u8"、">;
inline constexpr std::string_view kAnd = text::cp932<u8" と ">;
inline constexpr std::string_view kCannotStandTogether = text::cp932<u8" は一緒に使えません">;
inline constexpr std::string_view kNeedsDating = text::cp932<u8" は ">;
inline constexpr std::string_view kNeedsDatingEnd = text::cp932<u8" のどれかと一緒に使います">;
inline constexpr std::string_view kRuleOpens = text::cp932<u8"（">;
inline constexpr std::string_view kRuleCloses = text::cp932<u8"）">;
// The same rules in --help, under each option.
inline constexpr std::string_view kHelpCannotStandBeside = text::cp932<u8" とは使えません。">;
inline constexpr std::string_view kHelpNeedsDating = text::cp932<u8" のどれかと一緒に使います。">;
inline constexpr std::string_view kCannotWrite = text::cp932<u8"標準出力に書けません：">;
inline constexpr std::string_view kSvgNeedsFile =
    text::cp932<u8"--svg の後に書き出すファイルの名前（標準出力なら -）を指定してください">;
inline constexpr std::string_view kDeckNeedsFile =
    text::cp932<u8"--deck の後にデッキのファイルの名前（標準入力なら -）を指定してください">;
inline constexpr std::string_view kSvgTakesOneRecord = text::cp932<
    u8"--svg の図は記録ファイル一つから描きます（記録ファイルを一つだけ指定してください）">;
// Between the name of one of several records and the run it lacks, which names no record.
inline constexpr std::string_view kAfterRecordName = text::cp932<u8"：">;
inline constexpr std::string_view kSvgOverRecord =
    text::cp932<u8"--svg の書き出し先に記録ファイルは使えません：">;
inline constexpr std::string_view kCannotWriteFile = text::cp932<u8" に書けません：">;
// After the name of the file that --svg wrote.
inline constexpr std::string_view kSvgWritten = text::cp932<u8"SVG を ">;
inline constexpr std::string_view kSvgWrittenEnd = text::cp932<u8" に書きました">;

}  // namespace karunemo::tally

namespace karunemo::tally {

// The odds of completing a pack, under each pack the selection does not complete.
inline constexpr std::string_view kNewKindChance =
    text::cp932<u8"  次の1パックで持っていない種類が出る確率：">;
inline constexpr std::string_view kPercentSign = text::cp932<u8"％\n">;
inline constexpr std::string_view kExpectedPacks =
    text::cp932<u8"  全種類がそろうまでに見込まれるパック数：あと">;
inline constexpr std::string_view kPacksUnit = text::cp932<u8"パック\n">;
inline constexpr text::NumberFormat kEvenOdds =
    text::cp932<u8"  全種類がそろう確率：あと%dパックで50％以上、">;
inline constexpr text::NumberFormat kNineInTen = text::cp932<u8"あと%dパックで90％以上\n">;

// Why the kinds counted differ from the menu's.
inline constexpr std::string_view kKindsNote = text::cp932<
    u8"種類の数え方：名前の違うカードを一種類と数えます。パック４は精神操作が二つの番号にあるので"
    u8"44種、テスト用パックはスロットと番号の組（20＋20＋20＋20＋80）ごとに一種類なので160種です"
    u8"（メニューの全４５種・全８０種は番号の数です）。\n">;

// The fairness test of --counts, one line under each slot's draws and a last line. The SVG writes
// a slot's line too, without the indent and the line end.
inline constexpr std::size_t kFairnessIndent = 6;
inline constexpr std::string_view kChiSquare = text::cp932<u8"χ二乗 ">;
inline constexpr text::NumberFormat kDegrees = text::cp932<u8"  自由度 %d">;
inline constexpr std::string_view kPValue = text::cp932<u8"  p値 ">;
// Above the first slot judged, or above the last line when none is.
inline constexpr std::string_view kChiSquareMeaning =
    text::cp932<u8"χ二乗：枚数と期待値のずれの大きさ（大きいほどずれています）\n">;
inline constexpr std::string_view kPValueMeaning =
    text::cp932<u8"p値：偏りのない抽選でこれ以上ずれる確率（小さいほど偏りを疑います）\n">;
// kSmallestShownPValue, as the bound a smaller p-value is shown as.
inline constexpr std::string_view kPValueBelowSmallest = text::cp932<u8"1e-300未満">;
inline constexpr std::string_view kBiased = text::cp932<u8"  偏りがあります">;
inline constexpr std::string_view kNotBiased = text::cp932<u8"  偏りは見られません">;
inline constexpr text::NumberFormat kTooFewDraws = text::cp932<
    u8"抽選が少なくて偏りを判断できません（期待値が5に満たないカードがあります。"
    u8"あと%dパックで判断できます）">;
inline constexpr std::string_view kSmallestP = text::cp932<u8"p値が最も小さいスロット：">;
inline constexpr text::NumberFormat kSmallestPSlot = text::cp932<u8"パック%dの">;
inline constexpr std::string_view kSmallestPValue = text::cp932<u8"（p値 ">;
inline constexpr std::string_view kSmallestPEnd = text::cp932<u8"）\n">;
inline constexpr std::string_view kNoSlotJudged = text::cp932<
    u8"p値が最も小さいスロット：偏りを判断できるだけの抽選があるスロットはまだありません\n">;

}  // namespace karunemo::tally
