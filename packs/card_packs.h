// The three card packs, menu choices 2, 3 and 4. Each slot lists its card names in entry order,
// one name a line, so that a slot can be read against the pack's table column by column.
#pragma once

#include <array>
#include <string_view>

#include "packs/pack_spec.h"
#include "text/cp932_literal.h"

namespace karunemo::packs {

// To change a pack, edit its slot lists and the slot sizes checked below it; to add one, see
// pack_catalogue.h.
// clang-format off

inline constexpr std::array<std::string_view, 6> kPack2Slot1 = {
    text::cp932<u8"地霊使いアウス">,
    text::cp932<u8"水霊使いエリア">,
    text::cp932<u8"火霊使いヒータ">,
    text::cp932<u8"風霊使いウィン">,
    text::cp932<u8"闇霊使いダルク">,
    text::cp932<u8"光霊使いライナ">,
};

// Five entries share 32768 values: 32768 % 5 is 3, so entries 1 to 3 have 6554 chances each and
// entries 4 and 5 have 6553.
inline constexpr std::array<std::string_view, 5> kPack2Slot2 = {
    text::cp932<u8"憑依装着－アウス">,
    text::cp932<u8"憑依装着－エリア">,
    text::cp932<u8"憑依装着－ヒータ">,
    text::cp932<u8"憑依装着－ウィン">,
    text::cp932<u8"憑依装着－ダルク">,
};

// Four divides 32768, so each entry has exactly 8192 chances.
inline constexpr std::array<std::string_view, 4> kPack2Slot3 = {
    text::cp932<u8"荒ぶるアウス">,
    text::cp932<u8"逆巻くエリア">,
    text::cp932<u8"燃え盛るヒータ">,
    text::cp932<u8"吹き荒れるウィン">,
};

// A draw picks by position: the value 13 gives 13 % 6 + 1 = 2, the second name. Reordering the
// list therefore changes which card a given seed yields.
inline constexpr std::array<std::string_view, 6> kPack2Slot4 = {
    text::cp932<u8"地霊術－「鉄」">,
    text::cp932<u8"水霊術－「葵」">,
    text::cp932<u8"火霊術－「紅」">,
    text::cp932<u8"風霊術－「雅」">,
    text::cp932<u8"闇霊術－「欲」">,
    text::cp932<u8"光霊術－「聖」">,
};

// Each slot takes exactly one value from the generator whatever its size, so resizing an earlier
// list leaves this slot's draw for a given seed unchanged.
inline constexpr std::array<std::string_view, 6> kPack2Slot5 = {
    text::cp932<u8"デーモン・ビーバー">,
    text::cp932<u8"ギゴバイト">,
    text::cp932<u8"きつね火">,
    text::cp932<u8"プチリュウ">,
    text::cp932<u8"Ｄ・ナポレオン">,
    text::cp932<u8"ハッピー・ラヴァー">,
};

// The slots hold spans over the arrays above, not copies, so those arrays need static storage. The
// label goes without a line end because menuEntries adds one, while the announce line is written
// to the console as it stands and carries its own.
inline constexpr PackSpec kPack2{
    2,
    text::cp932<u8"-霊使いがパックに入ってたら開封しちゃうかもしれない。-">,
    text::cp932<u8"-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n">,
    {
        namedSlot(kPack2Slot1),
        namedSlot(kPack2Slot2),
        namedSlot(kPack2Slot3),
        namedSlot(kPack2Slot4),
        namedSlot(kPack2Slot5),
    },
};

// Rejects empty slots, for which drawIndex would take a remainder by zero, and names with a line
// end, since resultLine adds one.
static_assert(isWellFormed(kPack2));
// A size comes from the array's declared length, not from the names written: one name too few
// leaves an empty string_view at the end, which isWellFormed catches and this check does not.
static_assert(slotSizes(kPack2) == std::array{6, 5, 4, 6, 6});
// 6 + 5 + 4 + 6 + 6 = 27. The pack's line in menu_texts.h states the same number as written-out
// text, so the two have to change together.
static_assert(entriesInAll(kPack2) == 27);

// 32768 % 9 is 8, so entries 1 to 8 have 3641 chances each and the ninth has 3640; the pack's
// other four slots have the same size and odds.
inline constexpr std::array<std::string_view, 9> kPack3Slot1 = {
    text::cp932<u8"Ｎｏ.３９ 希望皇ホープ">,
    text::cp932<u8"グレンザウルス">,
    text::cp932<u8"交響魔人マエストローク">,
    text::cp932<u8"ジェムナイト・パール">,
    text::cp932<u8"Ｎｏ.１７ リバイス・ドラゴン">,
    text::cp932<u8"発条機雷ゼンマイン">,
    text::cp932<u8"Ｎｏ.５０ ブラック・コーン号">,
    text::cp932<u8"Ｎｏ.２０ 蟻岩土ブリリアント">,
    text::cp932<u8"弦魔人ムズムズリズム">,
};

inline constexpr std::array<std::string_view, 9> kPack3Slot2 = {
    text::cp932<u8"ガンバラナイト">,
    text::cp932<u8"ゴゴゴゴーレム">,
    text::cp932<u8"ガガガガードナー">,
    text::cp932<u8"ＺＷ－一角獣皇槍">,
    text::cp932<u8"タスケナイト">,
    text::cp932<u8"ジェネティック・ワーウルフ">,
    text::cp932<u8"ハープの精">,
    text::cp932<u8"伝説の柔術家">,
    text::cp932<u8"アイアイアン">,
};

inline constexpr std::array<std::string_view, 9> kPack3Slot3 = {
    text::cp932<u8"ズババナイト">,
    text::cp932<u8"クリッター">,
    text::cp932<u8"アチャチャアーチャー">,
    text::cp932<u8"ドリル・バーニカル">,
    text::cp932<u8"スノーマンイーター">,
    text::cp932<u8"ハリマンボウ">,
    text::cp932<u8"ビッグ・ジョーズ">,
    text::cp932<u8"スカル・クラーケン">,
    text::cp932<u8"聖なる守り手">,
};

inline constexpr std::array<std::string_view, 9> kPack3Slot4 = {
    text::cp932<u8"死者蘇生">,
    text::cp932<u8"トライデント・ウォリアー">,
    text::cp932<u8"ゴゴゴジャイアント">,
    text::cp932<u8"ゴブリンドバーグ">,
    text::cp932<u8"切り込み隊長">,
    text::cp932<u8"リビングデッドの呼び声">,
    text::cp932<u8"カゲトカゲ">,
    text::cp932<u8"ＢＦ－精鋭のゼピュロス">,
    text::cp932<u8"影無茶ナイト">,
};

inline constexpr std::array<std::string_view, 9> kPack3Slot5 = {
    text::cp932<u8"波動共鳴">,
    text::cp932<u8"ハウリング・ウォリアー">,
    text::cp932<u8"シャインナイト">,
    text::cp932<u8"スター・チェンジャー">,
    text::cp932<u8"ガガガマジシャン">,
    text::cp932<u8"ガガガガール">,
    text::cp932<u8"トラゴエディア">,
    text::cp932<u8"スター・ブラスト">,
    text::cp932<u8"星に願いを">,
};

// The 3 is what PackCatalogue::find matches, and the static_assert in menu_entries.h stops the
// build unless the third row of kPackKindsLines carries it too.
inline constexpr PackSpec kPack3{
    3,
    text::cp932<u8"-俺とお前でオーバーレイネットワークを構築！-">,
    text::cp932<u8"-俺とお前でオーバーレイネットワークを構築！-\n">,
    {
        namedSlot(kPack3Slot1),
        namedSlot(kPack3Slot2),
        namedSlot(kPack3Slot3),
        namedSlot(kPack3Slot4),
        namedSlot(kPack3Slot5),
    },
};

static_assert(isWellFormed(kPack3));
static_assert(slotSizes(kPack3) == std::array{9, 9, 9, 9, 9});
static_assert(entriesInAll(kPack3) == 45);

// Eight divides 32768, so each entry has exactly 4096 chances.
inline constexpr std::array<std::string_view, 8> kPack4Slot1 = {
    text::cp932<u8"氷結界の龍 トリシューラ">,
    text::cp932<u8"ギガンテック・ファイター">,
    text::cp932<u8"スターダスト・ドラゴン">,
    text::cp932<u8"大地の騎士ガイアナイト">,
    text::cp932<u8"氷結界の龍 ブリューナク">,
    text::cp932<u8"Ａ・Ｏ・Ｊ カタストル">,
    text::cp932<u8"アームズ・エイド">,
    text::cp932<u8"ブラック・ローズ・ドラゴン">,
};

// 32768 % 13 is 8, so entries 1 to 8 have 2521 chances each and entries 9 to 13 have 2520.
inline constexpr std::array<std::string_view, 13> kPack4Slot2 = {
    text::cp932<u8"グローアップ・バルブ">,
    text::cp932<u8"ゾンビキャリア">,
    text::cp932<u8"クレボンス">,
    text::cp932<u8"深海のディーヴァ">,
    text::cp932<u8"ＴＧ ストライカー">,
    text::cp932<u8"ＢＦ－疾風のゲイル">,
    text::cp932<u8"ジャンク・シンクロン">,
    text::cp932<u8"Ａ・ジェネクス・バードマン">,
    text::cp932<u8"ダーク・リゾネーター">,
    text::cp932<u8"極星獣グルファクシ">,
    text::cp932<u8"トップ・ランナー">,
    text::cp932<u8"ヴァイロン・プリズム">,
    text::cp932<u8"デルタフライ">,
};

// 32768 is 7 * 4681 + 1, so the first entry alone has an extra chance, 4682 against 4681.
inline constexpr std::array<std::string_view, 7> kPack4Slot3 = {
    text::cp932<u8"サイバー・ドラゴン">,
    text::cp932<u8"バイス・ドラゴン">,
    text::cp932<u8"太陽の神官">,
    text::cp932<u8"ＴＨＥ トリッキー">,
    text::cp932<u8"カオス・ソーサラー">,
    text::cp932<u8"パワー・ジャイアント">,
    text::cp932<u8"ビッグ・ピース・ゴーレム">,
};

inline constexpr std::array<std::string_view, 9> kPack4Slot4 = {
    text::cp932<u8"ボルト・ヘッジホッグ">,
    text::cp932<u8"黄泉ガエル">,
    text::cp932<u8"レベル・スティーラー">,
    text::cp932<u8"ダンディライオン">,
    text::cp932<u8"ドッペル・ウォリアー">,
    text::cp932<u8"クリッター">,
    text::cp932<u8"ファラオの化身">,
    text::cp932<u8"チューニング・サポーター">,
    text::cp932<u8"スター・ブライト・ドラゴン">,
};

// One name stands at entries 3 and 7, and each entry is drawn on its own: together they have 2 *
// 4096 = 8192 of the 32768 values, a quarter.
inline constexpr std::array<std::string_view, 8> kPack4Slot5 = {
    text::cp932<u8"スケープ・ゴート">,
    text::cp932<u8"終焉の焔">,
    text::cp932<u8"精神操作">,
    text::cp932<u8"ミニチュアライズ">,
    text::cp932<u8"シンクロ・ヒーロー">,
    text::cp932<u8"精神同調波">,
    text::cp932<u8"精神操作">,
    text::cp932<u8"リミット・リバース">,
};

inline constexpr PackSpec kPack4{
    4,
    text::cp932<u8"-おい、シンクロしろよ-">,
    text::cp932<u8"-おい、シンクロしろよ-\n">,
    {
        namedSlot(kPack4Slot1),
        namedSlot(kPack4Slot2),
        namedSlot(kPack4Slot3),
        namedSlot(kPack4Slot4),
        namedSlot(kPack4Slot5),
    },
};

static_assert(isWellFormed(kPack4));
static_assert(slotSizes(kPack4) == std::array{8, 13, 7, 9, 8});
// 8 + 13 + 7 + 9 + 8 = 45 counts entries, so the name standing twice in slot 5 counts twice.
static_assert(entriesInAll(kPack4) == 45);

// clang-format on

}  // namespace karunemo::packs
