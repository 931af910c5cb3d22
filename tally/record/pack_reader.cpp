#include "tally/record/pack_reader.h"

namespace karunemo::tally {

PackReader::CardTables PackReader::tablesOf(const RecordVocabulary& vocabulary) {
    CardTables tables;
    for (std::size_t nameId = 0; nameId < vocabulary.nameCount(); ++nameId) {
        const auto cards = vocabulary.cardsNamed(nameId);
        tables.soleCard.push_back(cards.size() == 1 ? cards.front() : kNoSoleCard);
    }
    for (const Card& card : vocabulary.cards()) {
        tables.packOfCard.push_back(card.pack);
    }
    return tables;
}

PackReader::PackReader(const RecordVocabulary& vocabulary)
    : vocabulary_(vocabulary),
      ownDecoder_(&vocabulary == &RecordVocabulary::ofCatalogue()
                      ? nullptr
                      : std::make_unique<const RecordLineDecoder>(vocabulary)),
      decoder_(ownDecoder_ ? ownDecoder_.get() : &RecordLineDecoder::ofCatalogue()),
      ownTables_(&vocabulary == &RecordVocabulary::ofCatalogue()
                     ? nullptr
                     : std::make_shared<const CardTables>(tablesOf(vocabulary))) {
    static const CardTables catalogueTables = tablesOf(RecordVocabulary::ofCatalogue());
    tables_ = ownTables_ ? ownTables_.get() : &catalogueTables;
}

void PackReader::addOtherLineOutOfLine(const Line& line, const DecodedLine& decoded, void* sink,
                                       OtherLineHandler handler) {
    handler(*this, line, decoded, sink);
}

// A name that stands in more than one pack (クリッター is slot 3 of pack 3 and slot 4 of pack 4)
// goes to the one whose slot matches the line's place among its pack's five lines. A record that
// has been edited by hand may have lost that order; then the pack of the line before decides,
// and failing that the first pack in menu order.
std::size_t PackReader::creditedCard(std::size_t nameId) const {
    const auto cards = vocabulary_.cardsNamed(nameId);
    const std::size_t place = pack_.lineCount;
    for (std::size_t card : cards) {
        if (vocabulary_.cards()[card].slot == place) {
            return card;
        }
    }
    if (lastCard_ != kNoCard) {
        const std::size_t lastPack = tables_->packOfCard[lastCard_];
        for (std::size_t card : cards) {
            if (vocabulary_.cards()[card].pack == lastPack) {
                return card;
            }
        }
    }
    return cards.front();
}

}  // namespace karunemo::tally
