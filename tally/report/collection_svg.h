// The SVG of --svg: for each pack, a panel of its completion curve (the band, the expected curve,
// the player's steps) and a panel of its fairness (each card's copies against its expected copies
// and the range they fall in 99.9 % of the time, each slot's verdict beside it).
//
// One self-contained UTF-8 file: no scripts, no outside references, the fonts named as a list of
// common Japanese ones. Lines differ in style as well as colour, so that it reads printed in black
// and white. The same numbers give the same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tally/stats/card_figures.h"
#include "tally/stats/curve_figures.h"

namespace karunemo::tally {

// Texts here are UTF-8, and any character is safe in them: the writer escapes what XML needs.
struct SvgCard {
    std::string name;
    std::uint64_t copies = 0;
    ExpectedCopies expected;
    CountRange range;
};

struct SvgSlot {
    std::string name;
    // The fairness verdict written beside the slot.
    std::string verdict;
    std::vector<SvgCard> cards;
};

struct SvgPack {
    std::string title;
    // The curve must reach the player's packs.
    const CompletionCurve* curve = nullptr;
    const PlayerCurve* player = nullptr;
    std::vector<SvgSlot> slots;
};

// How every document starts, its declaration and its root element's name: by these bytes a file
// is known as one of the pictures.
inline constexpr std::string_view kSvgStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";

// The whole document; with no pack, one that says nothing was opened.
// `cover`, in UTF-8, follows the title in the picture's <title>.
std::string collectionSvg(std::span<const SvgPack> packs, std::string_view cover = {});

}  // namespace karunemo::tally
