#include "tally/record/record_line_decoding.h"

#include "text/byte_order_marks.h"
#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
RecordLineDecoder::RecordLineDecoder(const RecordVocabulary& vocabulary) {
    const std::size_t names = vocabulary.nameCount();
    std::vector<std::string_view> cp932Forms(names + 2);
    known_.resize(names + 2);
    for (const Card& card : vocabulary.cards()) {
        cp932Forms[card.nameId] = card.name;
        known_[card.nameId] = {LineKind::Result, card.nameId};
    }
    cp932Forms[names] = startMarkerLine();
    known_[names] = {LineKind::StartMarker};
    cp932Forms[names + 1] = endMarkerLine();
    known_[names + 1] = {LineKind::EndMarker};
    for (std::size_t form = 0; form < cp932Forms.size(); ++form) {
        utf8Forms_.push_back(text::utf8FromCp932(cp932Forms[form]));
        DecodedLine inUtf8 = known_[form];
        inUtf8.utf8 = true;
        known_.push_back(inUtf8);
    }
    forms_ = cp932Forms;
    forms_.insert(forms_.end(), utf8Forms_.begin(), utf8Forms_.end());
    table_.emplace(forms_);
}

const RecordLineDecoder& RecordLineDecoder::ofCatalogue() {
    static const RecordLineDecoder decoder(RecordVocabulary::ofCatalogue());
    return decoder;
}

DecodedLine RecordLineDecoder::decodeOther(std::string_view line) const {
    // An editor puts the mark before the file's first line; a file made by joining such files
    // has it before later lines too.
    if (!line.starts_with(text::kUtf8ByteOrderMark)) {
        return {LineKind::Unknown};
    }
    line.remove_prefix(text::kUtf8ByteOrderMark.size());
    if (line.empty()) {
        return {LineKind::Empty};
    }
    DecodedLine decoded = decode(line);
    // After the mark a line is UTF-8 even where it reads the same in code page 932.
    decoded.utf8 = decoded.kind != LineKind::Unknown;
    return decoded;
}

}  // namespace karunemo::tally
