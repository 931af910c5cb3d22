// The texts of the dating: --audit, its CSV, and the times under each run of --runs, in code page
// 932 like the rest of the tally's (the CSV's in UTF-8).
#pragma once

#include <string_view>

#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::tally {

inline constexpr std::string_view kAuditRange = text::cp932<u8"時刻の範囲：">;
inline constexpr std::string_view kRangeTo = text::cp932<u8" ～ ">;
inline constexpr std::string_view kMaxGap = text::cp932<u8"（一回の中のパックの間は最大 ">;
inline constexpr std::string_view kMaxGapEnd = text::cp932<u8"）\n">;

inline constexpr text::NumberFormat kAuditRun = text::cp932<u8"%d回目の開封">;
inline constexpr text::NumberFormat kAuditRunStart = text::cp932<u8"（%d行目から）：">;
inline constexpr std::string_view kNoPacksInRun = text::cp932<u8"パックはありません\n">;
inline constexpr text::NumberFormat kTooFewPacks =
    text::cp932<u8"パックが少なくて時刻を決められません（合う時刻の並び：%d通り">;
inline constexpr std::string_view kAtLeast = text::cp932<u8"以上">;
inline constexpr std::string_view kTooFewPacksEnd = text::cp932<u8"）\n">;
inline constexpr std::string_view kCandidate = text::cp932<u8"  候補 ">;
inline constexpr std::string_view kCandidateWeight = text::cp932<u8"  重み ">;
// Above the audit's first candidate.
inline constexpr std::string_view kWeightMeaning =
    text::cp932<u8"  （重み：パックの間の秒数から見た並びの不自然さ。軽い候補ほどありそうです）\n">;
inline constexpr text::NumberFormat kMoreCandidates = text::cp932<u8"  ……ほか%d通り\n">;
inline constexpr std::string_view kOutOfOrder =
    text::cp932<u8"前後の回と時刻の順が合いません（この回だけなら次の時刻に合います）\n">;
inline constexpr std::string_view kNotExplained =
    text::cp932<u8"どの時刻の抽選とも合わないパックがあります\n">;
inline constexpr std::string_view kNotChecked =
    text::cp932<u8"調べきれませんでした（合う時刻の並びが多すぎて、追いきれません）\n">;
inline constexpr text::NumberFormat kPacksLeftOut =
    text::cp932<u8"  この回で説明できないパック：%d個（行 ">;
inline constexpr std::string_view kLineSeparator = text::cp932<u8"、">;
inline constexpr std::string_view kLinesEnd = text::cp932<u8"）\n">;
inline constexpr std::string_view kAfterFileTime = text::cp932<
    u8"  記録のファイルの時刻より後の時刻にしか合いません（ファイルの時刻がパックより前です）\n">;
inline constexpr std::string_view kUndecidedRun = text::cp932<u8"  （範囲の内外が決まりません）\n">;
inline constexpr std::string_view kOverlapped = text::cp932<
    u8"  同じ秒に開封したパックがあります：カルネモを二つ同時に開いていたようです"
    u8"（書き換えではありません）\n">;

inline constexpr std::string_view kPacksHeading =
    text::cp932<u8"        行  パック  開封した時刻                前のパックから\n">;
inline constexpr text::NumberFormat kPackNumber = text::cp932<u8"  %d       ">;
inline constexpr std::string_view kNoSecondFits = text::cp932<u8"どの時刻の抽選とも合いません">;
inline constexpr std::string_view kSameSecond = text::cp932<u8"同じ秒">;
inline constexpr text::NumberFormat kOtherSeconds = text::cp932<u8"  （ほかに%d秒も合います）">;
inline constexpr text::NumberFormat kFitsWithMaxGap =
    text::cp932<u8"  （--max-gap %d なら合います）">;
// The audit's strength for the run: how likely a pack not drawn by karunemo would still fit.
inline constexpr std::string_view kStrength =
    text::cp932<u8"  偶然に合う確率：どれか一つを無作為なパックに替えても合うのは最大 ">;
inline constexpr std::string_view kPercentEnd = text::cp932<u8"％\n">;

inline constexpr std::string_view kVerdictPass = text::cp932<
    u8"\n判定：どのパックも、記録の順に、カルネモがその時刻に引いたものとして説明できます。\n"
    u8"これは記録がカルネモで作られたものでありうるということで、そうだという証明では"
    u8"ありません（種を計算できる人なら、この検査に通る記録を作れます）。\n">;
inline constexpr text::NumberFormat kVerdictUnexplained =
    text::cp932<u8"\n判定：どの時刻の抽選とも合わないパックが%d個あります。">;
inline constexpr text::NumberFormat kVerdictOutOfOrder =
    text::cp932<u8"\n判定：前後の回と時刻の順が合わない回が%d回あります。">;
inline constexpr text::NumberFormat kVerdictNotChecked =
    text::cp932<u8"\n判定：調べきれなかった回が%d回あります。">;
inline constexpr text::NumberFormat kVerdictStrayLines =
    text::cp932<u8"\n判定：カルネモが書かない行が%d行あります（行 ">;
inline constexpr std::string_view kMoreLines = text::cp932<u8"、…">;
inline constexpr std::string_view kVerdictStrayLinesEnd = text::cp932<u8"）。">;
inline constexpr std::string_view kVerdictFailEnd =
    text::cp932<u8"\nこの記録は、このままではカルネモが書いたものとして説明できません。\n">;
inline constexpr text::NumberFormat kRunsDated = text::cp932<u8"時刻が決まった回：%d回">;
inline constexpr text::NumberFormat kRunsWithPacks = text::cp932<u8"（パックのある回は%d回）\n">;
inline constexpr text::NumberFormat kUndecidedRuns =
    text::cp932<u8"範囲の内外が決まらない回：%d回\n">;

// The table after the audits of several records: a line per record. The heads are as wide as
// their column, in code page 932 bytes, which is also the width they are shown in; the columns
// stand two spaces apart.
inline constexpr std::string_view kRecordsTableHeading = text::cp932<u8"\n記録ごとの判定：\n">;
inline constexpr std::string_view kRecordsTableRecord = text::cp932<u8"記録">;
inline constexpr std::string_view kRecordsTableRuns = text::cp932<u8"選んだ回">;
inline constexpr std::string_view kRecordsTablePacks = text::cp932<u8"パック">;
inline constexpr std::string_view kRecordsTablePacksDated = text::cp932<u8"時刻が決まったパック">;
inline constexpr std::string_view kRecordsTableVerdict = text::cp932<u8"判定">;
inline constexpr std::string_view kRecordPasses = text::cp932<u8"通ります">;
inline constexpr std::string_view kRecordFails = text::cp932<u8"通りません">;
// A record that could not be read, or lacks the run chosen: its reason is on standard error.
inline constexpr std::string_view kRecordNotAudited = text::cp932<u8"調べられません">;

// Under each run of --runs.
inline constexpr std::string_view kRunTimes = text::cp932<u8"          時刻：">;
inline constexpr text::NumberFormat kRunTooFewPacks =
    text::cp932<u8"パックが少なくて決まりません（合う時刻の並び：%d通り">;
inline constexpr std::string_view kRunNoSecond =
    text::cp932<u8"どの時刻の抽選とも合わないパックがあります\n">;
inline constexpr std::string_view kRunOutOfOrder =
    text::cp932<u8"前後の回と時刻の順が合いません\n">;
inline constexpr std::string_view kRunNotChecked = kNotChecked;

// Usage errors of the dating's options; the value given follows each but kNeedsValue, which
// follows the option's name.
inline constexpr std::string_view kNeedsValue = text::cp932<u8" の後に値を指定してください">;
inline constexpr std::string_view kBadTime = text::cp932<
    u8"時刻は YYYY-MM-DD、YYYY-MM-DD HH:MM[:SS]（間は T でも、末尾に Z か ±HH:MM をつけても）、"
    u8"YYYY/MM/DD[ HH:MM[:SS]]、today、今日 のどれかで指定してください：">;
inline constexpr std::string_view kTimeOutOfSeeds = text::cp932<
    u8"時刻は 1970-01-01 00:00:00Z から 2106-02-07 06:28:15Z までにしてください（時計の秒は 2^32 "
    u8"で一回りします）：">;
inline constexpr std::string_view kBadMaxGap =
    text::cp932<u8"--max-gap には 1 以上の秒数を指定してください：">;
inline constexpr std::string_view kSinceAfterUntil =
    text::cp932<u8"--since の時刻が --until の時刻より後です">;

// The progress of a long search, on standard error.
inline constexpr text::NumberFormat kProgress = text::cp932<u8"\r時刻を調べています…… %d％">;
inline constexpr std::string_view kProgressDone = "\r                              \r";

// The CSV of --audit --csv, in UTF-8.
inline constexpr std::u8string_view kAuditCsvHeader = u8"回,行,パック,時刻,判定\r\n";
inline constexpr std::u8string_view kCsvExplained = u8"説明できる";
inline constexpr std::u8string_view kCsvUnsure = u8"説明できる（時刻はほかにもありうる）";
inline constexpr std::u8string_view kCsvUndetermined = u8"時刻を決められない";
inline constexpr std::u8string_view kCsvNoSecond = u8"どの時刻の抽選とも合わない";
inline constexpr std::u8string_view kCsvOutOfOrder = u8"前後の回と時刻の順が合わない";
inline constexpr std::u8string_view kCsvNotChecked = u8"調べきれなかった";

}  // namespace karunemo::tally
