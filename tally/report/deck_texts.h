// The texts of --deck, in code page 932, and the words of its CSV in UTF-8.
#pragma once

#include <string_view>

#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::tally {

inline constexpr std::string_view kEmptyDeck = text::cp932<u8"デッキにカードがありません\n">;
// The headings of the three kinds of card, each with its count of kinds or names.
inline constexpr text::NumberFormat kDeckShortHeading = text::cp932<u8"足りないカード（%d種類）\n">;
inline constexpr text::NumberFormat kDeckUnknownHeading =
    text::cp932<u8"どのパックにもない名前（%d個）\n">;
inline constexpr text::NumberFormat kDeckFitsHeading = text::cp932<u8"足りるカード（%d種類）\n">;
// 死者蘇生：デッキに3枚、プールに1枚
inline constexpr std::string_view kDeckCardIndent = "  ";
inline constexpr text::NumberFormat kDeckInDeck = text::cp932<u8"：デッキに%d枚">;
inline constexpr text::NumberFormat kDeckInPool = text::cp932<u8"、プールに%d枚\n">;
// ブラックマジシャン（5行目）　近い名前：ブラック・マジシャン
inline constexpr text::NumberFormat kDeckUnknownLine = text::cp932<u8"（%d行目）">;
inline constexpr std::string_view kDeckNearestNames = text::cp932<u8"　近い名前：">;
inline constexpr text::NumberFormat kDeckFits =
    text::cp932<u8"デッキの%d枚はすべてプールにあります\n">;
inline constexpr text::NumberFormat kDeckDoesNotFit =
    text::cp932<u8"デッキの%d枚のうち、プールにないカードがあります\n">;

inline constexpr std::u8string_view kDeckCsvHeader = u8"行,名前,デッキ,プール,判定\r\n";
inline constexpr std::u8string_view kDeckCsvFits = u8"足りる";
inline constexpr std::u8string_view kDeckCsvShort = u8"足りない";
inline constexpr std::u8string_view kDeckCsvUnknown = u8"どのパックにもない";

// Usage errors of a list, each with the line's number.
inline constexpr text::NumberFormat kDeckCountWithoutName =
    text::cp932<u8"デッキの %d 行目に枚数だけがあり、カードの名前がありません">;
inline constexpr text::NumberFormat kDeckCountOutOfRange =
    text::cp932<u8"デッキの %d 行目の枚数は 1 から 99 までにしてください">;

}  // namespace karunemo::tally
