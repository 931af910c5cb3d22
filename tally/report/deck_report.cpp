/*
 * Writes a checked deck list either as grouped text in code page 932 or as flat CSV rows in UTF-8.
 * The text gathers the cards by verdict and closes with the result for the whole deck, while the
 * CSV keeps the order of the list and gives the verdict in each row. Both take the verdicts as
 * already decided in the figures.
 */
#include "tally/report/deck_report.h"

#include "tally/report/deck_texts.h"
#include "tally/report/number_format.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_csv.h"
#include "tally/report/tally_texts.h"
#include "text/byte_order_marks.h"
#include "text/cp932_to_utf8.h"
#include "text/utf8_bytes.h"

namespace karunemo::tally {
namespace {

std::size_t countOf(const DeckFigures& figures, DeckVerdict verdict) {
    std::size_t count = 0;
    for (const DeckCardFigures& card : figures.cards) {
        count += card.verdict == verdict ? 1 : 0;
    }
    return count;
}

void appendCard(std::string& out, const DeckCardFigures& card) {
    out.append(kDeckCardIndent);
    // An unknown card has no pool figures to show, so it is given as typed, with its line in the
    // list and any names close to it.
    if (card.verdict == DeckVerdict::Unknown) {
        appendShownArgument(out, card.typedName);
        text::appendFilled(out, kDeckUnknownLine, card.line);
        for (std::size_t index = 0; index < card.nearestNames.size(); ++index) {
            out.append(index == 0 ? kDeckNearestNames : kListSeparator);
            out.append(card.nearestNames[index]);
        }
        out += '\n';
        return;
    }
    out.append(card.name);
    text::appendFilled(out, kDeckInDeck, card.inDeck);
    text::appendFilled(out, kDeckInPool, card.inPool);
}

}  // namespace

std::string deckText(const DeckFigures& figures) {
    if (figures.cards.empty()) {
        return std::string(kEmptyDeck);
    }
    std::string out;
    // The order of this array is the order of the parts in the output. Each part goes through all
    // the cards again, which keeps the list's order within it: for cards that fit, fall short and
    // fit, the second comes first under its heading, then the first and third.
    const struct {
        DeckVerdict verdict;
        text::NumberFormat heading;
    } parts[] = {{DeckVerdict::Short, kDeckShortHeading},
                 {DeckVerdict::Unknown, kDeckUnknownHeading},
                 {DeckVerdict::Fits, kDeckFitsHeading}};
    for (const auto& part : parts) {
        const std::size_t count = countOf(figures, part.verdict);
        // A verdict that no card has gets no heading either.
        if (count == 0) {
            continue;
        }
        text::appendFilled(out, part.heading, count);
        for (const DeckCardFigures& card : figures.cards) {
            if (card.verdict == part.verdict) {
                appendCard(out, card);
            }
        }
    }
    text::appendFilled(out, figures.fits() ? kDeckFits : kDeckDoesNotFit, figures.copies);
    return out;
}

// A deck without cards gives the header alone, unlike the text, which has a line for it.
std::string deckCsv(const DeckFigures& figures) {
    std::string out(text::kUtf8ByteOrderMark);
    out += text::asBytes(kDeckCsvHeader);
    std::string name;
    for (const DeckCardFigures& card : figures.cards) {
        appendNumber(out, card.line);
        out += ',';
        const bool unknown = card.verdict == DeckVerdict::Unknown;
        // The two names differ in encoding: the typed one is copied byte for byte, while the
        // card's own name is converted from code page 932.
        name =
            unknown ? std::string(text::asBytes(card.typedName)) : text::utf8FromCp932(card.name);
        appendCsvField(out, name);
        out += ',';
        appendNumber(out, card.inDeck);
        out += ',';
        // Only the number is left out. The commas on both sides stay, so the verdict remains the
        // fifth field.
        if (!unknown) {
            appendNumber(out, card.inPool);
        }
        out += ',';
        out += text::asBytes(card.verdict == DeckVerdict::Fits    ? kDeckCsvFits
                             : card.verdict == DeckVerdict::Short ? kDeckCsvShort
                                                                  : kDeckCsvUnknown);
        out += "\r\n";
    }
    return out;
}

}  // namespace karunemo::tally
