// The three card packs, menu choices 2, 3 and 4. Each slot lists its card names in entry order,
// one name a line, so that a slot can be read against the pack's table column by column.
#pragma once

#include <array>
#include <string_view>

#include "packs/pack_spec.h"
#include "text/cp932_literal.h"

namespace karunemo::packs {

using text::cp932;

// To change a pack, edit its slot lists and the slot sizes checked below it.
// clang-format off

inline constexpr std::array<std::string_view, 6> kPack2Slot1 = {
    cp932<u8"地霊使いアウス">,
    cp932<u8"水霊使いエリア">,
    cp932<u8"火霊使いヒータ">,
    cp932<u8"風霊使いウィン">,
    cp932<u8"闇霊使いダルク">,
    cp932<u8"光霊使いライナ">,
};

inline constexpr std::array<std::string_view, 5> kPack2Slot2 = {
    cp932<u8"憑依装着－アウス">,
    cp932<u8"憑依装着－エリア">,
    cp932<u8"憑依装着－ヒータ">,
    cp932<u8"憑依装着－ウィン">,
    cp932<u8"憑依装着－ダルク">,
};

inline constexpr std::array<std::string_view, 4> kPack2Slot3 = {
    cp932<u8"荒ぶるアウス">,
    cp932<u8"逆巻くエリア">,
    cp932<u8"燃え盛るヒータ">,
    cp932<u8"吹き荒れるウィン">,
};

inline constexpr std::array<std::string_view, 6> kPack2Slot4 = {
    cp932<u8"地霊術－「鉄」">,
    cp932<u8"水霊術－「葵」">,
    cp932<u8"火霊術－「紅」">,
    cp932<u8"風霊術－「雅」">,
    cp932<u8"闇霊術－「欲」">,
    cp932<u8"光霊術－「聖」">,
};

inline constexpr std::array<std::string_view, 6> kPack2Slot5 = {
    cp932<u8"デーモン・ビーバー">,
    cp932<u8"ギゴバイト">,
    cp932<u8"きつね火">,
    cp932<u8"プチリュウ">,
    cp932<u8"Ｄ・ナポレオン">,
    cp932<u8"ハッピー・ラヴァー">,
};

inline constexpr PackSpec kPack2{
    2,
    cp932<u8"-霊使いがパックに入ってたら開封しちゃうかもしれない。-\n">,
    {
        namedSlot(kPack2Slot1),
        namedSlot(kPack2Slot2),
        namedSlot(kPack2Slot3),
        namedSlot(kPack2Slot4),
        namedSlot(kPack2Slot5),
    },
};

static_assert(isWellFormed(kPack2));
static_assert(slotSizes(kPack2) == std::array{6, 5, 4, 6, 6});
static_assert(entriesInAll(kPack2) == 27);

inline constexpr std::array<std::string_view, 9> kPack3Slot1 = {
    cp932<u8"Ｎｏ.３９ 希望皇ホープ">,
    cp932<u8"グレンザウルス">,
    cp932<u8"交響魔人マエストローク">,
    cp932<u8"ジェムナイト・パール">,
    cp932<u8"Ｎｏ.１７ リバイス・ドラゴン">,
    cp932<u8"発条機雷ゼンマイン">,
    cp932<u8"Ｎｏ.５０ ブラック・コーン号">,
    cp932<u8"Ｎｏ.２０ 蟻岩土ブリリアント">,
    cp932<u8"弦魔人ムズムズリズム">,
};

inline constexpr std::array<std::string_view, 9> kPack3Slot2 = {
    cp932<u8"ガンバラナイト">,
    cp932<u8"ゴゴゴゴーレム">,
    cp932<u8"ガガガガードナー">,
    cp932<u8"ＺＷ－一角獣皇槍">,
    cp932<u8"タスケナイト">,
    cp932<u8"ジェネティック・ワーウルフ">,
    cp932<u8"ハープの精">,
    cp932<u8"伝説の柔術家">,
    cp932<u8"アイアイアン">,
};

inline constexpr std::array<std::string_view, 9> kPack3Slot3 = {
    cp932<u8"ズババナイト">,
    cp932<u8"クリッター">,
    cp932<u8"アチャチャアーチャー">,
    cp932<u8"ドリル・バーニカル">,
    cp932<u8"スノーマンイーター">,
    cp932<u8"ハリマンボウ">,
    cp932<u8"ビッグ・ジョーズ">,
    cp932<u8"スカル・クラーケン">,
    cp932<u8"聖なる守り手">,
};

inline constexpr std::array<std::string_view, 9> kPack3Slot4 = {
    cp932<u8"死者蘇生">,
    cp932<u8"トライデント・ウォリアー">,
    cp932<u8"ゴゴゴジャイアント">,
    cp932<u8"ゴブリンドバーグ">,
    cp932<u8"切り込み隊長">,
    cp932<u8"リビングデッドの呼び声">,
    cp932<u8"カゲトカゲ">,
    cp932<u8"ＢＦ－精鋭のゼピュロス">,
    cp932<u8"影無茶ナイト">,
};

inline constexpr std::array<std::string_view, 9> kPack3Slot5 = {
    cp932<u8"波動共鳴">,
    cp932<u8"ハウリング・ウォリアー">,
    cp932<u8"シャインナイト">,
    cp932<u8"スター・チェンジャー">,
    cp932<u8"ガガガマジシャン">,
    cp932<u8"ガガガガール">,
    cp932<u8"トラゴエディア">,
    cp932<u8"スター・ブラスト">,
    cp932<u8"星に願いを">,
};

inline constexpr PackSpec kPack3{
    3,
    cp932<u8"-俺とお前でオーバーレイネットワークを構築！-\n">,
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

inline constexpr std::array<std::string_view, 8> kPack4Slot1 = {
    cp932<u8"氷結界の龍 トリシューラ">,
    cp932<u8"ギガンテック・ファイター">,
    cp932<u8"スターダスト・ドラゴン">,
    cp932<u8"大地の騎士ガイアナイト">,
    cp932<u8"氷結界の龍 ブリューナク">,
    cp932<u8"Ａ・Ｏ・Ｊ カタストル">,
    cp932<u8"アームズ・エイド">,
    cp932<u8"ブラック・ローズ・ドラゴン">,
};

inline constexpr std::array<std::string_view, 13> kPack4Slot2 = {
    cp932<u8"グローアップ・バルブ">,
    cp932<u8"ゾンビキャリア">,
    cp932<u8"クレボンス">,
    cp932<u8"深海のディーヴァ">,
    cp932<u8"ＴＧ ストライカー">,
    cp932<u8"ＢＦ－疾風のゲイル">,
    cp932<u8"ジャンク・シンクロン">,
    cp932<u8"Ａ・ジェネクス・バードマン">,
    cp932<u8"ダーク・リゾネーター">,
    cp932<u8"極星獣グルファクシ">,
    cp932<u8"トップ・ランナー">,
    cp932<u8"ヴァイロン・プリズム">,
    cp932<u8"デルタフライ">,
};

inline constexpr std::array<std::string_view, 7> kPack4Slot3 = {
    cp932<u8"サイバー・ドラゴン">,
    cp932<u8"バイス・ドラゴン">,
    cp932<u8"太陽の神官">,
    cp932<u8"ＴＨＥ トリッキー">,
    cp932<u8"カオス・ソーサラー">,
    cp932<u8"パワー・ジャイアント">,
    cp932<u8"ビッグ・ピース・ゴーレム">,
};

inline constexpr std::array<std::string_view, 9> kPack4Slot4 = {
    cp932<u8"ボルト・ヘッジホッグ">,
    cp932<u8"黄泉ガエル">,
    cp932<u8"レベル・スティーラー">,
    cp932<u8"ダンディライオン">,
    cp932<u8"ドッペル・ウォリアー">,
    cp932<u8"クリッター">,
    cp932<u8"ファラオの化身">,
    cp932<u8"チューニング・サポーター">,
    cp932<u8"スター・ブライト・ドラゴン">,
};

inline constexpr std::array<std::string_view, 8> kPack4Slot5 = {
    cp932<u8"スケープ・ゴート">,
    cp932<u8"終焉の焔">,
    cp932<u8"精神操作">,
    cp932<u8"ミニチュアライズ">,
    cp932<u8"シンクロ・ヒーロー">,
    cp932<u8"精神同調波">,
    cp932<u8"精神操作">,
    cp932<u8"リミット・リバース">,
};

inline constexpr PackSpec kPack4{
    4,
    cp932<u8"-おい、シンクロしろよ-\n">,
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
static_assert(entriesInAll(kPack4) == 45);

// clang-format on

}  // namespace karunemo::packs
