// What one line of a record is, read as karunemo writes it (code page 932) or as an editor may
// have saved it again (UTF-8, perhaps after a byte-order mark).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tally/record/name_table.h"
#include "tally/record/record_vocabulary.h"

namespace karunemo::tally {

enum class LineKind { Empty, Result, StartMarker, EndMarker, Unknown };

struct DecodedLine {
    LineKind kind;
    // The result line's name id; only for LineKind::Result.
    std::size_t nameId = 0;
    // True when the line was known only in its UTF-8 form.
    bool utf8 = false;
};

class RecordLineDecoder {
  public:
    // `vocabulary` must outlive the decoder.
    explicit RecordLineDecoder(const RecordVocabulary& vocabulary);
    // The name table points into the object's own storage.
    RecordLineDecoder(const RecordLineDecoder&) = delete;
    RecordLineDecoder& operator=(const RecordLineDecoder&) = delete;

    // The decoder of the program's own catalogue, built once.
    static const RecordLineDecoder& ofCatalogue();

    // `line` is without its line end.
    DecodedLine decode(std::string_view line) const {
        if (line.empty()) {
            return {LineKind::Empty};
        }
        // One lookup knows every line karunemo writes, in both forms.
        if (const std::optional<std::size_t> form = table_->find(line)) {
            return known_[*form];
        }
        return decodeOther(line);
    }

  private:
    DecodedLine decodeOther(std::string_view line) const;

    // Each name in code page 932 at its name id, the two markers, then all of them in UTF-8.
    std::vector<std::string> utf8Forms_;
    std::vector<std::string_view> forms_;
    std::vector<DecodedLine> known_;  // what each of forms_ is
    std::optional<NameTable> table_;
};

}  // namespace karunemo::tally
