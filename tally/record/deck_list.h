// A deck list as a player writes it or pastes it from a deck tool, read into facts: each line's
// card (or the name it gives that no pack holds) and its copies. The list is read as a record is
// (UTF-8, else code page 932, or UTF-16 after its byte-order mark), and names are matched after
// folding, so that a name typed in half-width letters or with "-" for "－" is still the card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tally/record/line_splitter.h"
#include "tally/record/record_vocabulary.h"
#include "tally/record/utf16_record.h"

namespace karunemo::tally {

// UTF-8 `text` with U+FF01 to U+FF5E turned into ASCII, U+3000 into a space, U+2212 and U+2010 to
// U+2013 into "-", and ASCII letters into small ones. A byte that starts no UTF-8 character is
// kept as it is.
std::u8string foldedName(std::u8string_view text);

// The catalogue's names and pack titles, folded, as a list's lines are matched against them.
class DeckNames {
  public:
    // `vocabulary` must outlive this object.
    explicit DeckNames(const RecordVocabulary& vocabulary);

    static const DeckNames& ofCatalogue();

    const RecordVocabulary& vocabulary() const { return vocabulary_; }
    // The name id whose folded name `folded` is, or nothing.
    std::optional<std::size_t> nameIdOf(std::u8string_view folded) const;
    bool isPackTitle(std::u8string_view folded) const;
    // Each name's folded form, at its name id.
    std::span<const std::u8string_view> foldedNames() const { return foldedViews_; }

  private:
    const RecordVocabulary& vocabulary_;
    std::vector<std::u8string> folded_;
    std::vector<std::u8string_view> foldedViews_;
    std::unordered_map<std::u8string_view, std::size_t> idOfFolded_;
    std::vector<std::u8string> packTitles_;
};

struct DeckLine {
    std::uint64_t line = 0;  // from 1
    // The card's name id, or nothing for a name that no pack holds.
    std::optional<std::size_t> nameId;
    // The name as the line gives it, in UTF-8, and folded.
    std::u8string typedName;
    std::u8string foldedName;
    unsigned copies = 1;
};

enum class DeckListFault {
    None,
    CountWithoutName,
    // 0, or more than kMostCopiesOnALine.
    CountOutOfRange,
};

struct DeckList {
    // The lines that name a card, in order; comments, pack titles and blank lines are left out.
    std::vector<DeckLine> lines;
    DeckListFault fault = DeckListFault::None;
    // The line of the fault.
    std::uint64_t faultLine = 0;
};

inline constexpr unsigned kMostCopiesOnALine = 99;

// Adds to `list` the card that one of its lines names, the line decoded to UTF-8 and without its
// line end, as line `number`; a comment, a pack title or a blank line adds nothing, and a wrong
// count sets the list's fault.
void readDeckLine(std::u8string_view line, std::uint64_t number, const DeckNames& names,
                  DeckList& list);

// Reads a list that arrives piece by piece; the first fault ends the reading.
class DeckListReader {
  public:
    // `names` must outlive the reader.
    explicit DeckListReader(const DeckNames& names) : names_(names) {}

    void feed(std::string_view piece);
    DeckList finish();

  private:
    void onLine(const Line& line);

    const DeckNames& names_;
    Utf16Record utf16_;
    LineSplitter splitter_;
    DeckList list_;
};

}  // namespace karunemo::tally
