// The SVG of --svg: a header, then for each pack a panel of its completion curve (the band, the
// expected curve, the player's steps, where the player stands) and a panel of its fairness (each
// card's copies against its expected copies and the range they fall in 99.9 % of the time, each
// slot's verdict beside it), then a line for each pack not drawn.
//
// One self-contained UTF-8 file: no scripts, no outside references, the fonts named as a list of
// common Japanese ones. Lines differ in style as well as colour, so that it reads printed in black
// and white. It takes the width of whatever shows it, in one column, its header large enough to
// read on a phone. The same numbers give the same bytes.
#pragma once

#include <cstdint>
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
    // Where the player stands, under the curve's key.
    std::string standing;
    // The slots judged, each with its cards.
    std::vector<SvgSlot> slots;
    // The lines that stand for the slots with too few draws to judge, under those judged.
    std::vector<std::string> unjudged;
};

struct SvgPage {
    // Each line wrapped to the page's width where it needs to be.
    std::vector<std::string> header;
    std::vector<SvgPack> packs;
    // Under each pack's standing and its fairness, where the draws call for a word of caution.
    std::vector<std::string> notes;
    // A line for each pack not drawn, after those drawn.
    std::vector<std::string> notOpened;
};

// How every document starts, its declaration and its root element's name: by these bytes a file
// is known as one of the pictures.
inline constexpr std::string_view kSvgStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";

// The whole document; with no pack, one that says nothing was opened. The header follows the
// picture's title in its <title> too.
std::string collectionSvg(const SvgPage& page);

}  // namespace karunemo::tally
