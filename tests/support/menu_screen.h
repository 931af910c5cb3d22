// The banner and the first menu as the player reads them, written out in full so that tests hold
// the program's texts against this copy rather than against themselves.
#pragma once

#include <string>

namespace karunemo::testing {

inline const std::u8string kBannerUtf8 = u8"\n説明：\nカルネモ\n";

inline const std::u8string kFirstMenuUtf8 =
    u8"\n現在0パック開封済みです。パックを選んでください。\n"
    u8"１：テスト用パック　test1（使用できません）\n全８０種\n"
    u8"２：-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n全２７種\n"
    u8"３：-俺とお前でオーバーレイネットワークを構築！-\n全４５種\n"
    u8"４：-おい、シンクロしろよ-\n全４５種\n"
    u8"５：-生贄帝アドバンス-\n準備中\n"
    u8"０：おわり\n";

inline std::string asBytes(const std::u8string& text) {
    return {text.begin(), text.end()};
}

}  // namespace karunemo::testing
