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

// Under each pack's title (from its table in packs/), the count of kinds the menu gives it. The
// counts are part of the text, not counted from the catalogue.
struct PackKindsLine {
    int menuNumber;
    std::string_view text;
};
// clang-format off
inline constexpr std::array kPackKindsLines = {
    PackKindsLine{1, text::cp932<u8"全８０種\n">},
    PackKindsLine{2, text::cp932<u8"全２７種\n">},
    PackKindsLine{3, text::cp932<u8"全４５種\n">},
    PackKindsLine{4, text::cp932<u8"全４５種\n">},
};

// The entries after the packs: one still to come, which has no slots, and the end.
inline constexpr std::array kEntriesAfterPacks = {
    text::cp932<u8"５：-生贄帝アドバンス-\n準備中\n">,
    text::cp932<u8"０：おわり\n">,
};
// clang-format on

inline constexpr std::string_view kInPreparationTitle = text::cp932<u8"-生贄帝アドバンス-\n">;
inline constexpr std::string_view kStillInPreparation = text::cp932<u8"はまだ準備中です\n">;
inline constexpr std::string_view kChooseCorrectNumber =
    text::cp932<u8"正しい番号を選んでください。\n">;

}  // namespace karunemo::menu
