/*
 * Reads a deck list into lines of card name and copies. DeckListReader passes each piece through
 * utf16_ and then splitter_, and onLine brings every line to UTF-8 for readDeckLine. There the
 * line is folded, so that width, letter case and kind of hyphen do not matter, a count is looked
 * for before or after the name, and the rest is looked up in DeckNames, whose names went through
 * the same folding. The first fault stops the reading and stays in the list; an unknown name is no
 * fault.
 */
#include "tally/record/deck_list.h"

#include <algorithm>

#include "packs/pack_title.h"
#include "text/byte_order_marks.h"
#include "text/cp932_to_utf8.h"
#include "text/utf8_bytes.h"
#include "text/utf8_decoder.h"
#include "text/utf8_encoder.h"

namespace karunemo::tally {
namespace {

constexpr char32_t kFullWidthFirst = 0xFF01;
constexpr char32_t kFullWidthLast = 0xFF5E;
constexpr char32_t kFullWidthOffset = 0xFEE0;
constexpr char32_t kIdeographicSpace = 0x3000;
constexpr char32_t kMinusSign = 0x2212;
constexpr char32_t kHyphenFirst = 0x2010;  // hyphen, non-breaking hyphen, figure dash, en dash
constexpr char32_t kHyphenLast = 0x2013;

// Width is folded before case, so that a full-width capital goes through both steps: U+FF21 less
// 0xFEE0 is U+0041, A, which then becomes a.
constexpr char32_t foldedCodePoint(char32_t codePoint) {
    if (codePoint >= kFullWidthFirst && codePoint <= kFullWidthLast) {
        codePoint -= kFullWidthOffset;
    } else if (codePoint == kIdeographicSpace) {
        codePoint = U' ';
    } else if (codePoint == kMinusSign || (codePoint >= kHyphenFirst && codePoint <= kHyphenLast)) {
        codePoint = U'-';
    }
    if (codePoint >= U'A' && codePoint <= U'Z') {
        codePoint += U'a' - U'A';
    }
    return codePoint;
}

bool isValidUtf8(std::u8string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        const text::DecodedUtf8 decoded = text::decodeUtf8At(text, position);
        if (!decoded.valid) {
            return false;
        }
        position += decoded.length;
    }
    return true;
}

// A line folded, with the place in the line that each byte of the folded form comes from, so
// that a name found in the folded form is shown as it was typed.
struct FoldedLine {
    std::u8string text;
    std::vector<std::size_t> origin;  // one more than text's bytes: the line's end

    std::u8string_view typedPart(std::u8string_view line, std::size_t first,
                                 std::size_t last) const {
        // Full-width Ａ３ takes six bytes and folds to a3 with origins 0, 3 and 6. The folded span
        // from 1 to 2 therefore gives the typed bytes 3 to 6, the whole ３.
        return line.substr(origin[first], origin[last] - origin[first]);
    }
};

FoldedLine foldedLine(std::u8string_view line) {
    FoldedLine folded;
    for (std::size_t position = 0; position < line.size();) {
        const text::DecodedUtf8 decoded = text::decodeUtf8At(line, position);
        const text::EncodedUtf8 encoded = text::encodeUtf8(foldedCodePoint(decoded.codePoint));
        // Bytes that do not decode are copied as they are, so that folding drops nothing from the
        // line.
        const std::string_view bytes =
            decoded.valid ? encoded.view() : text::asBytes(line.substr(position, decoded.length));
        for (const char byte : bytes) {
            folded.text += static_cast<char8_t>(byte);
            // Every byte of a folded character points at the first byte of the typed one, so a
            // part cut at character bounds never splits a typed character.
            folded.origin.push_back(position);
        }
        position += decoded.length;
    }
    folded.origin.push_back(line.size());
    return folded;
}

// Enough for full-width blanks too, because the text given here is already folded.
bool isBlank(char8_t byte) {
    return byte == u8' ' || byte == u8'\t';
}
bool isDigit(char8_t byte) {
    return byte >= u8'0' && byte <= u8'9';
}

// Where a part of the folded line lies, in bytes.
struct Span {
    std::size_t first;
    std::size_t last;

    bool empty() const { return first == last; }
};

Span trimmed(std::u8string_view text, Span span) {
    while (span.first < span.last && isBlank(text[span.first])) {
        ++span.first;
    }
    while (span.last > span.first && isBlank(text[span.last - 1])) {
        --span.last;
    }
    return span;
}

bool startsWith(std::u8string_view text, Span span, std::u8string_view word) {
    return text.substr(span.first, span.last - span.first).starts_with(word);
}
bool endsWith(std::u8string_view text, Span span, std::u8string_view word) {
    return text.substr(span.first, span.last - span.first).ends_with(word);
}

constexpr std::u8string_view kSheets = u8"枚";
constexpr std::u8string_view kTimes = u8"×";

// A count and the part of the line that names its card.
struct Counted {
    Span digits;
    Span name;
};

// 3 名前, 3x 名前, 3枚 名前: after a bare number, a blank must come before the name.
std::optional<Counted> leadingCount(std::u8string_view text, Span line) {
    Span digits{line.first, line.first};
    while (digits.last < line.last && isDigit(text[digits.last])) {
        ++digits.last;
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    Span rest{digits.last, line.last};
    bool marked = false;
    for (const std::u8string_view marker : {std::u8string_view(u8"x"), kSheets}) {
        // `marked` lets one marker go at most, so that what follows it stays part of the name. X
        // and full-width ｘ are already x here.
        if (!marked && startsWith(text, rest, marker)) {
            rest.first += marker.size();
            marked = true;
        }
    }
    if (!marked && !rest.empty() && !isBlank(text[rest.first])) {
        return std::nullopt;
    }
    return Counted{digits, trimmed(text, rest)};
}

// 名前 3, 名前 ×3, 名前 x3, 名前 *3, 名前 3枚: before a bare number, a blank must come after the
// name.
std::optional<Counted> trailingCount(std::u8string_view text, Span line) {
    Span rest = line;
    const bool sheets = endsWith(text, rest, kSheets);
    if (sheets) {
        rest.last -= kSheets.size();
    }
    // The digits are found from the end backwards. For "a x3" they are bytes 3 to 4, the x before
    // them is taken off, and trimming leaves bytes 0 to 1, the name a.
    Span digits{rest.last, rest.last};
    while (digits.first > rest.first && isDigit(text[digits.first - 1])) {
        --digits.first;
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    rest.last = digits.first;
    bool marked = sheets;
    for (const std::u8string_view marker :
         {std::u8string_view(u8"x"), std::u8string_view(u8"*"), kTimes}) {
        if (!marked && endsWith(text, rest, marker)) {
            rest.last -= marker.size();
            marked = true;
        }
    }
    if (!marked && !rest.empty() && !isBlank(text[rest.last - 1])) {
        return std::nullopt;
    }
    return Counted{digits, trimmed(text, rest)};
}

// The copies that digits say, or nothing for 0 or more than the most a line may give.
std::optional<unsigned> copiesOf(std::u8string_view digits) {
    // Leading zeros do not count towards the length, so 003 is 3; the last digit stays, so 000
    // becomes 0 and is refused below.
    while (digits.size() > 1 && digits.front() == u8'0') {
        digits.remove_prefix(1);
    }
    // Refused by length before any sum is made, so a long row of digits cannot overflow `copies`.
    if (digits.size() > 2) {
        return std::nullopt;
    }
    unsigned copies = 0;
    for (const char8_t digit : digits) {
        copies = copies * 10 + static_cast<unsigned>(digit - u8'0');
    }
    if (copies == 0 || copies > kMostCopiesOnALine) {
        return std::nullopt;
    }
    return copies;
}

}  // namespace

std::u8string foldedName(std::u8string_view text) {
    return foldedLine(text).text;
}

DeckNames::DeckNames(const RecordVocabulary& vocabulary)
    : vocabulary_(vocabulary), folded_(vocabulary.nameCount()) {
    for (const Card& card : vocabulary.cards()) {
        const std::string utf8 = text::utf8FromCp932(card.name);
        folded_[card.nameId] = foldedName(text::asUtf8(utf8));
    }
    foldedViews_.assign(folded_.begin(), folded_.end());
    // An id that no card has keeps an empty folded name and is entered as well. readDeckLine never
    // looks up an empty name: it skips blank lines and reports a count without a name.
    for (std::size_t nameId = 0; nameId < foldedViews_.size(); ++nameId) {
        idOfFolded_.emplace(foldedViews_[nameId], nameId);
    }
    for (const packs::PackSpec* pack : vocabulary.packs()) {
        std::string title;
        packs::appendPackTitle(title, *pack);
        packTitles_.push_back(foldedName(text::asUtf8(text::utf8FromCp932(title))));
    }
}

// Built on the first call and kept from then on, so later callers share the same names without
// folding the catalogue again.
const DeckNames& DeckNames::ofCatalogue() {
    static const DeckNames names(RecordVocabulary::ofCatalogue());
    return names;
}

// `folded` must have gone through the same folding as the names in the table; a name as typed may
// not be found.
std::optional<std::size_t> DeckNames::nameIdOf(std::u8string_view folded) const {
    const auto found = idOfFolded_.find(folded);
    return found == idOfFolded_.end() ? std::nullopt : std::optional(found->second);
}

bool DeckNames::isPackTitle(std::u8string_view folded) const {
    return std::find(packTitles_.begin(), packTitles_.end(), folded) != packTitles_.end();
}

void readDeckLine(std::u8string_view line, std::uint64_t number, const DeckNames& names,
                  DeckList& list) {
    const FoldedLine folded = foldedLine(line);
    const std::u8string_view text = folded.text;
    const Span whole = trimmed(text, {0, text.size()});
    const auto part = [&](Span span) { return text.substr(span.first, span.last - span.first); };
    // Blank lines, notes and pack titles are no cards. The test is made on the folded line, so a
    // full-width ＃ starts a note too.
    if (whole.empty() || startsWith(text, whole, u8"#") || names.isPackTitle(part(whole))) {
        return;
    }
    DeckLine deckLine;
    deckLine.line = number;
    Span name = whole;
    // A name that holds a number, as スロット５ = 48 does, is the card before it is a count.
    if (!names.nameIdOf(part(whole))) {
        // A count in front wins: "3 a 2" is three copies of "a 2", and the 2 is not tried as a
        // count.
        std::optional<Counted> counted = leadingCount(text, whole);
        if (!counted) {
            counted = trailingCount(text, whole);
        }
        if (counted) {
            if (counted->name.empty()) {
                list.fault = DeckListFault::CountWithoutName;
                list.faultLine = number;
                return;
            }
            const std::optional<unsigned> copies = copiesOf(part(counted->digits));
            if (!copies) {
                list.fault = DeckListFault::CountOutOfRange;
                list.faultLine = number;
                return;
            }
            deckLine.copies = *copies;
            name = counted->name;
        }
    }
    deckLine.foldedName = part(name);
    deckLine.typedName = folded.typedPart(line, name.first, name.last);
    // A name that is not found leaves nameId empty, and the line is still added, so that the check
    // of the deck can tell of it.
    deckLine.nameId = names.nameIdOf(deckLine.foldedName);
    list.lines.push_back(std::move(deckLine));
}

void DeckListReader::feed(std::string_view piece) {
    // After a fault the pieces still to come are ignored, so the caller may go on feeding to the
    // end.
    if (list_.fault != DeckListFault::None) {
        return;
    }
    utf16_.feed(piece, [&](std::string_view bytes, bool) {
        splitter_.feed(bytes, [&](const Line& line) { onLine(line); });
    });
}

DeckList DeckListReader::finish() {
    const auto onEach = [&](const Line& line) { onLine(line); };
    // The order matters: utf16_ may still hand over bytes, and these must reach the splitter
    // before it gives out a last line without a line end.
    utf16_.finish([&](std::string_view bytes, bool) { splitter_.feed(bytes, onEach); });
    splitter_.finish(onEach);
    // The list is moved out, so finish is to be called once, after the last feed.
    return std::move(list_);
}

// A line is UTF-8 when it reads as UTF-8, as a record's line is; otherwise code page 932.
void DeckListReader::onLine(const Line& line) {
    // One piece can hold many lines, and those after the faulty one still arrive here. Reading
    // them could replace faultLine with a later line.
    if (list_.fault != DeckListFault::None) {
        return;
    }
    std::string_view bytes = line.text;
    // Left in place, the mark would become part of the first name, which would then match no card.
    if (bytes.starts_with(text::kUtf8ByteOrderMark)) {
        bytes.remove_prefix(text::kUtf8ByteOrderMark.size());
    }
    const std::u8string_view asUtf8 = text::asUtf8(bytes);
    if (isValidUtf8(asUtf8)) {
        readDeckLine(asUtf8, line.number, names_, list_);
        return;
    }
    // Held in a variable because readDeckLine works on a view of these bytes.
    const std::string decoded = text::utf8FromCp932(bytes);
    readDeckLine(text::asUtf8(decoded), line.number, names_, list_);
}

}  // namespace karunemo::tally
