#include "tally/record_line_decoding.h"

#include "text/cp932_to_utf8.h"

namespace karunemo::tally {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string utf8Of(std::string_view cp932) {
    std::string utf8;
    text::appendUtf8FromCp932(cp932, utf8);
    return utf8;
}

}  // namespace

RecordLineDecoder::RecordLineDecoder(const RecordVocabulary& vocabulary)
    : vocabulary_(vocabulary), utf8Forms_(vocabulary.nameCount() + 2) {
    for (const Card& card : vocabulary.cards()) {
        utf8Forms_[card.nameId] = utf8Of(card.name);
    }
    utf8Forms_[vocabulary.nameCount()] = utf8Of(startMarkerLine());
    utf8Forms_[vocabulary.nameCount() + 1] = utf8Of(endMarkerLine());
    utf8Names_.assign(utf8Forms_.begin(), utf8Forms_.end());
    utf8Table_.emplace(utf8Names_);
}

DecodedLine RecordLineDecoder::decodeOther(std::string_view line) const {
    if (line == startMarkerLine()) {
        return {LineKind::StartMarker};
    }
    if (line == endMarkerLine()) {
        return {LineKind::EndMarker};
    }
    // An editor puts the mark before the file's first line; a file made by joining such files
    // has it before later lines too.
    bool utf8 = false;
    if (line.starts_with(kUtf8ByteOrderMark)) {
        line.remove_prefix(kUtf8ByteOrderMark.size());
        utf8 = true;
        if (line.empty()) {
            return {LineKind::Empty, 0, true};
        }
    }
    if (const std::optional<std::size_t> id = utf8Table_->find(line)) {
        if (*id == vocabulary_.nameCount()) {
            return {LineKind::StartMarker, 0, true};
        }
        if (*id == vocabulary_.nameCount() + 1) {
            return {LineKind::EndMarker, 0, true};
        }
        return {LineKind::Result, *id, true};
    }
    if (utf8) {
        // The mark and then a line as karunemo writes it: an odd join, but the line is known.
        return decode(line);
    }
    return {LineKind::Unknown};
}

}  // namespace karunemo::tally
