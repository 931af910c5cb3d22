// What the player reads: the banner and the menu as the program builds them from its texts, for
// tests of what it shows around them, and written out in full, with the texts that open a pack and
// that answer a choice, so that tests hold the program's texts against this copy rather than
// against themselves.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "menu/menu_entries.h"
#include "menu/menu_texts.h"
#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::testing {

inline std::string banner() {
    return std::string(menu::kDescriptionHeading) + std::string(menu::kTitle);
}

// The counter text with `opened`, the prompt and the six menu entries.
inline std::string menuScreen(int opened) {
    std::string screen(text::NumberText(menu::kCounterFormat, opened).view());
    screen += menu::kChoosePackPrompt;
    screen += menu::menuEntries();
    return screen;
}

inline const std::u8string kBannerUtf8 = u8"\n説明：\nカルネモ\n";

inline const std::u8string kFirstMenuUtf8 =
    u8"\n現在0パック開封済みです。パックを選んでください。\n"
    u8"１：テスト用パック　test1（使用できません）\n全８０種\n"
    u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n全２７種\n"
    u8"３：-俺とお前でオーバーレイネットワークを構築！-\n全４５種\n"
    u8"４：-おい、シンクロしろよ-\n全４５種\n"
    u8"５：-生贄帝アドバンス-\n準備中\n"
    u8"０：おわり\n";

// A text as the player reads it, in both forms the program writes it: code page 932 (a pipe, a
// file, a Shift_JIS terminal) and UTF-8 (any other terminal).
struct PlayerText {
    std::string_view cp932;
    std::string_view utf8;
};

template <text::Utf8Literal literal>
inline constexpr PlayerText kPlayerText{text::cp932<literal>, text::utf8<literal>};

// The lines that open a pack, the announce line of pack 1 to 4 first.
inline constexpr std::array kAnnounceLines = {
    kPlayerText<u8"パックtest1\n">,
    kPlayerText<u8"-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n">,
    kPlayerText<u8"-俺とお前でオーバーレイネットワークを構築！-\n">,
    kPlayerText<u8"-おい、シンクロしろよ-\n">,
};
inline constexpr PlayerText kOpeningText = kPlayerText<u8"開封中……\n\n">;

// The answers to choice 5 and to a number that is no choice.
inline constexpr PlayerText kAnswerToFive = kPlayerText<u8"-生贄帝アドバンス-\nはまだ準備中です\n">;
inline constexpr PlayerText kAnswerToAWrongNumber = kPlayerText<u8"正しい番号を選んでください。\n">;

// UTF-8 text as the bytes a program writes or reads.
inline std::string asBytes(std::u8string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace karunemo::testing
