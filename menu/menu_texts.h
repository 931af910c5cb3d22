// The menu's texts, as the player sees them.
#pragma once

#include <array>
#include <string_view>

#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::menu {

inline constexpr std::string_view kDescriptionHeading = text::cp932<u8"\n説明：\n">;
inline constexpr std::string_view kTitle = text::cp932<u8"カルネモ\n">;

// No line end: the prompt that follows continues the same console line.
inline constexpr text::NumberFormat kCounterFormat = text::cp932<u8"\n現在%dパック開封済みです。">;

inline constexpr std::string_view kChoosePackPrompt = text::cp932<u8"パックを選んでください。\n">;

// The kinds counts are part of the text, not counted from the catalogue.
// clang-format off
inline constexpr std::array kMenuEntries = {
    text::cp932<u8"１：テスト用パック　test1（使用できません）\n全８０種\n">,
    text::cp932<u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n全２７種\n">,
    text::cp932<u8"３：-俺とお前でオーバーレイネットワークを構築！-\n全４５種\n">,
    text::cp932<u8"４：-おい、シンクロしろよ-\n全４５種\n">,
    text::cp932<u8"５：-生贄帝アドバンス-\n準備中\n">,
    text::cp932<u8"０：おわり\n">,
};
// clang-format on

inline constexpr std::string_view kInPreparationTitle = text::cp932<u8"-生贄帝アドバンス-\n">;
inline constexpr std::string_view kStillInPreparation = text::cp932<u8"はまだ準備中です\n">;
inline constexpr std::string_view kChooseCorrectNumber =
    text::cp932<u8"正しい番号を選んでください。\n">;

}  // namespace karunemo::menu
