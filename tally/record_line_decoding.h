// What one line of a record is, read as karunemo writes it (code page 932) or as an editor may
// have saved it again (UTF-8, perhaps after a byte-order mark).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tally/name_table.h"
#include "tally/record_vocabulary.h"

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

    // `line` is without its line end.
    DecodedLine decode(std::string_view line) const {
        if (line.empty()) {
            return {LineKind::Empty};
        }
        // The usual case first: a result line as karunemo writes it.
        if (const std::optional<std::size_t> nameId = vocabulary_.nameIdOf(line)) {
            return {LineKind::Result, *nameId};
        }
        return decodeOther(line);
    }

  private:
    DecodedLine decodeOther(std::string_view line) const;

    const RecordVocabulary& vocabulary_;
    // Every name's UTF-8 form at its name id, then the two markers'.
    std::vector<std::string> utf8Forms_;
    std::vector<std::string_view> utf8Names_;
    std::optional<NameTable> utf8Table_;
};

}  // namespace karunemo::tally
