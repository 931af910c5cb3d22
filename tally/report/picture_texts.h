// The texts of the pictures: the terminal chart's key and standing in code page 932, and the
// SVG's titles and keys in UTF-8, which an SVG file is written in.
#pragma once

#include <string_view>

#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::tally {

// The header of both pictures, under the cover line, and the notes under a pack's standing and
// verdicts; the SVG writes them in UTF-8.
inline constexpr text::NumberFormat kHeaderPacks = text::cp932<u8"開封したパック %d個">;
inline constexpr std::string_view kHeaderAuditPasses =
    text::cp932<u8"　監査：どのパックも記録の順に説明できます">;
inline constexpr std::string_view kHeaderAuditFails =
    text::cp932<u8"　監査：説明できないところがあります（--audit で詳しく）">;
// After the title of a pack the selection never opened, which the report and the pictures show on
// one line.
inline constexpr std::string_view kNotOpened = text::cp932<u8"　未開封">;
inline constexpr std::string_view kCutMark = text::cp932<u8"…">;
// Said where packs of the selection were opened 1 or 2 seconds apart.
inline constexpr std::string_view kBackToBack[] = {
    text::cp932<u8"1～2秒おきに開けたパックの抽選は独立ではありません">,
    text::cp932<u8"（README「Packs opened back to back」）">,
};

// The terminal chart. Its plot area is ASCII, whose width is the same on every terminal; the
// texts around it avoid the characters (such as ─ │ ● ■) that some terminals draw one column wide
// and others two.
inline constexpr std::string_view kChartNothingOpened =
    text::cp932<u8"記録には開封したパックがありません\n">;
inline constexpr char kChartPlayer = '#';
inline constexpr char kChartExpected = '*';
inline constexpr char kChartBand = ':';
inline constexpr std::string_view kChartKey = text::cp932<u8"# あなた　* 期待値　: 10～90 %の帯">;
inline constexpr std::string_view kChartAxes =
    text::cp932<u8"縦：持っている種類　横：開封したパック数">;
inline constexpr text::NumberFormat kStandingAbove =
    text::cp932<u8"あなたは帯より上（%d パーセンタイル）\n">;
inline constexpr text::NumberFormat kStandingInside =
    text::cp932<u8"あなたは帯の中（%d パーセンタイル）\n">;
inline constexpr text::NumberFormat kStandingBelow =
    text::cp932<u8"あなたは帯より下（%d パーセンタイル）\n">;

// The SVG.
inline constexpr std::string_view kSvgTitle = text::utf8<u8"カルネモの記録：集めた種類と偏り">;
inline constexpr std::string_view kSvgTitleSeparator = text::utf8<u8"　">;
inline constexpr std::string_view kSvgNothingOpened =
    text::utf8<u8"記録には開封したパックがありません">;
inline constexpr text::NumberFormat kSvgCurveTitle = text::utf8<u8"持っている種類（全%d種）">;
inline constexpr std::string_view kSvgPacksAxis = text::utf8<u8"開封したパック数">;
inline constexpr std::string_view kSvgKindsAxis = text::utf8<u8"種類">;
inline constexpr text::NumberFormat kSvgPlayerKey = text::utf8<u8"あなた（%dパック）">;
inline constexpr std::string_view kSvgExpectedKey = text::utf8<u8"期待値">;
inline constexpr std::string_view kSvgBandKey = text::utf8<u8"10～90 %の帯">;
inline constexpr std::string_view kSvgSlotSeparator = text::utf8<u8"・">;
inline constexpr text::NumberFormat kSvgUnjudged =
    text::utf8<u8"抽選が少なくて偏りを判断できません（あと%dパックで判断できます）">;
inline constexpr std::string_view kSvgFairnessTitle =
    text::utf8<u8"カードごとの枚数と期待値（帯は二項分布で 99.9 % が入る範囲）">;
inline constexpr std::string_view kSvgCountKey = text::utf8<u8"枚数">;
inline constexpr std::string_view kSvgExpectedCountKey = text::utf8<u8"期待値">;
inline constexpr std::string_view kSvgRangeKey = text::utf8<u8"99.9 %の範囲（二項分布）">;

}  // namespace karunemo::tally
