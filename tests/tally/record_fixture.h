// A small record with known counts, written as the lines of the file, and a way to tally bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/pieces.h"
#include "tally/record/line_splitter.h"
#include "tally/stats/collection.h"
#include "tally/stats/record_tally.h"
#include "text/cp932_literal.h"
#include "text/cp932_to_utf16.h"

namespace karunemo::testing {

inline std::string recordOf(const std::vector<std::string_view>& lines,
                            std::string_view lineEnd = "\r\n") {
    std::string record;
    for (std::string_view line : lines) {
        record.append(line).append(lineEnd);
    }
    return record;
}

inline const std::string_view kStart = text::cp932<u8"開封開始">;
inline const std::string_view kEnd = text::cp932<u8"開封ここまで">;

// Two runs: pack 2 twice and pack 3 once, ended; then pack 4 twice and the test pack once, with no
// end marker (the window was closed). クリッター comes once from pack 3 and once from pack 4, and
// 精神操作 (entries 3 and 7 of pack 4's slot 5) twice.
// clang-format off
inline const std::vector<std::string_view> kFixtureLines = {
    "", kStart,
    text::cp932<u8"地霊使いアウス">, text::cp932<u8"憑依装着－アウス">, text::cp932<u8"荒ぶるアウス">,
        text::cp932<u8"地霊術－「鉄」">, text::cp932<u8"デーモン・ビーバー">,
    text::cp932<u8"地霊使いアウス">, text::cp932<u8"憑依装着－エリア">, text::cp932<u8"荒ぶるアウス">,
        text::cp932<u8"地霊術－「鉄」">, text::cp932<u8"ギゴバイト">,
    text::cp932<u8"Ｎｏ.３９ 希望皇ホープ">, text::cp932<u8"ガンバラナイト">, text::cp932<u8"クリッター">,
        text::cp932<u8"死者蘇生">, text::cp932<u8"波動共鳴">,
    "", kEnd,
    "", kStart,
    text::cp932<u8"氷結界の龍 トリシューラ">, text::cp932<u8"グローアップ・バルブ">,
        text::cp932<u8"サイバー・ドラゴン">, text::cp932<u8"クリッター">, text::cp932<u8"精神操作">,
    text::cp932<u8"氷結界の龍 トリシューラ">, text::cp932<u8"グローアップ・バルブ">,
        text::cp932<u8"サイバー・ドラゴン">, text::cp932<u8"ボルト・ヘッジホッグ">, text::cp932<u8"精神操作">,
    text::cp932<u8"スロット１ = 7">, text::cp932<u8"スロット２ = 11">, text::cp932<u8"スロット３ = 3">,
        text::cp932<u8"スロット４ = 11">, text::cp932<u8"スロット５ = 57">,
};
// clang-format on

// One pack 2 and one pack 3, each line in slot order; and two packs' lines one by one, as two
// windows of karunemo open at once can interleave them.
inline const std::vector<std::string_view> kPack2Lines = {
    text::cp932<u8"地霊使いアウス">, text::cp932<u8"憑依装着－アウス">,
    text::cp932<u8"荒ぶるアウス">, text::cp932<u8"地霊術－「鉄」">,
    text::cp932<u8"デーモン・ビーバー">};
inline const std::vector<std::string_view> kPack3Lines = {
    text::cp932<u8"Ｎｏ.３９ 希望皇ホープ">, text::cp932<u8"ガンバラナイト">,
    text::cp932<u8"クリッター">, text::cp932<u8"死者蘇生">, text::cp932<u8"波動共鳴">};
inline std::vector<std::string_view> lineByLine(const std::vector<std::string_view>& first,
                                                const std::vector<std::string_view>& second) {
    std::vector<std::string_view> lines;
    for (std::size_t line = 0; line < first.size() && line < second.size(); ++line) {
        lines.insert(lines.end(), {first[line], second[line]});
    }
    return lines;
}

// The card of `name` in slot `slot` (from 1) of the pack with menu number `menuNumber`.
inline std::size_t cardOf(int menuNumber, std::size_t slot, std::string_view name) {
    const std::span<const tally::Card> cards = tally::RecordVocabulary::ofCatalogue().cards();
    for (std::size_t card = 0; card < cards.size(); ++card) {
        if (cards[card].pack == static_cast<std::size_t>(menuNumber - 1) &&
            cards[card].slot == slot - 1 && cards[card].name == name) {
            return card;
        }
    }
    ADD_FAILURE() << "no such card";
    return 0;
}

inline std::size_t nameIdOf(std::string_view name) {
    return tally::RecordVocabulary::ofCatalogue().nameIdOf(name).value();
}

// A record as Notepad saves it in "Unicode": UTF-16 after a byte-order mark.
inline std::string utf16Of(std::string_view cp932Text, bool bigEndian) {
    std::u16string utf16 = u"\uFEFF";
    text::appendUtf16FromCp932(cp932Text, utf16);
    std::string bytes;
    for (char16_t unit : utf16) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// `record` counted by a tally of the whole record or of run `selectedRun`.
inline tally::RecordTally tallyOf(std::string_view record, std::size_t pieceSize = 4096,
                                  std::optional<std::uint64_t> selectedRun = std::nullopt) {
    std::optional<tally::RunChoice> run;
    if (selectedRun) {
        run = tally::RunChoice{*selectedRun, false};
    }
    tally::RecordTally tally(tally::RecordVocabulary::ofCatalogue(), run);
    tally::tallyRecord(piecesOf(record, pieceSize), tally);
    return tally;
}

// The figures of `tally` with every one that the text outputs show: the odds, the fairness and
// the count ranges.
inline tally::CollectionFigures figuresOf(const tally::RecordTally& tally) {
    return tally::collectionFigures(
        tally, {.completionOdds = true, .fairness = true, .countRanges = true});
}

}  // namespace karunemo::testing
